#include "WEnvironmentXmlSerializer.h"

#include "WBorderLayout.h"
#include "WDrawableFactory.h"
#include "WEnvironment.h"
#include "WLogger.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTracer.h"

#include <QDomElement>

namespace {
const QString interfaceDataElement = QStringLiteral("InterfaceData");
const QString stageDataElement = QStringLiteral("StageData");
const QString accessibilityDataElement = QStringLiteral("AccessibilityData");
const QString stageLayoutElement = QStringLiteral("StageLayout");

QString yesNo(bool on) { return on ? QStringLiteral("y") : QStringLiteral("n"); }

// The corners in the order of their attributes.
struct CornerKey {
    const char* key;
    WBorderLayout::CornerPosition corner;
};
constexpr CornerKey cornerKeys[] = {{"NW", WBorderLayout::NorthWest},
                                    {"NE", WBorderLayout::NorthEast},
                                    {"SW", WBorderLayout::SouthWest},
                                    {"SE", WBorderLayout::SouthEast}};
} // namespace

WEnvironmentXmlSerializer::WEnvironmentXmlSerializer() = default;
WEnvironmentXmlSerializer::~WEnvironmentXmlSerializer() = default;

QString WEnvironmentXmlSerializer::documentDescriptor() const { return QStringLiteral("environment"); }

QString WEnvironmentXmlSerializer::percentText(double percent) { return QString::number(percent, 'g', 6); }

void WEnvironmentXmlSerializer::addStage(const WStage& stage)
{
    QDomElement e = createTopLevelNode(stageDataElement);
    e.setAttribute(QStringLiteral("BorderPosition"), QString::number(int(stage.position())));
    e.setAttribute(QStringLiteral("PercentSize"), percentText(stage.percentSize()));
    setCurrentNode(e);
    if (const WStageFrame* frame = stage.stageFrame())
        frame->serialize(*this);
    setCurrentNode(rootNode());
}

bool WEnvironmentXmlSerializer::loadStages(WEnvironment& environment)
{
    const QDomElement root = rootNode();
    for (QDomElement e = root.firstChildElement(stageDataElement); !e.isNull();
         e = e.nextSiblingElement(stageDataElement)) {
        bool ok = false;
        const int position = e.attribute(QStringLiteral("BorderPosition"), QStringLiteral("0")).toInt(&ok);
        if (!ok || position < int(WBorderLayout::South) || position > int(WBorderLayout::North)) {
            if (position != 0)
                W_TRACER(WLogger::GUI)(WLogger::Warning, "Stage at unknown border position %d skipped", position);
            continue;
        }
        const auto where = WBorderLayout::Position(position);
        if (environment.stage(where)) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Second stage at border position %d skipped", position);
            continue;
        }
        WStage* stage = environment.addStageWidget(where);
        if (!stage)
            continue;
        bool numeric = false;
        double percent = e.attribute(QStringLiteral("PercentSize")).toDouble(&numeric);
        if (!numeric || percent <= 0 || percent >= 1)
            percent = WStage::defaultStageSize(stage->orientation());
        stage->resizeTo(percent, true);
        const QDomElement first = e.firstChildElement(drawableNodeName());
        if (!first.isNull()) {
            setCurrentNode(first);
            QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(loadDrawableType(), stage);
            if (auto* frame = qobject_cast<WStageFrame*>(d.data())) {
                stage->setStageFrame(frame);
                frame->deserialize(*this);
            } else {
                W_TRACER(WLogger::GUI)(WLogger::Warning, "Stage at border position %d holds no stage frame; "
                                                          "left out",
                                       position);
                delete d.data();
                environment.removeStageWidget(where);
            }
        }
        setCurrentNode(root);
    }
    setCurrentNode(root);
    return true;
}

void WEnvironmentXmlSerializer::addStageLayoutInfo(const WBorderLayout& layout)
{
    QDomElement e = createTopLevelNode(stageLayoutElement);
    for (const CornerKey& k : cornerKeys)
        e.setAttribute(QLatin1String(k.key), QString::number(int(layout.cornerPreference(k.corner))));
    setCurrentNode(rootNode());
}

bool WEnvironmentXmlSerializer::loadStageLayoutInfo(WBorderLayout& layout)
{
    const QDomElement e = rootNode().firstChildElement(stageLayoutElement);
    if (!e.isNull()) {
        for (const CornerKey& k : cornerKeys)
            layout.setCornerPreference(k.corner, Qt::Orientation(e.attribute(QLatin1String(k.key)).toInt()));
    }
    setCurrentNode(rootNode());
    return true;
}

void WEnvironmentXmlSerializer::addInterfaceData(const WEnvironment& environment)
{
    QDomElement e = createTopLevelNode(interfaceDataElement);
    e.setAttribute(QStringLiteral("showSymbolChooser"), yesNo(environment.displaySymbolChooserOnRun()));
    e.setAttribute(QStringLiteral("showGraphicBrowser"), yesNo(environment.displayGraphicBrowserOnRun()));
    setCurrentNode(rootNode());
}

bool WEnvironmentXmlSerializer::loadInterfaceData(WEnvironment& environment)
{
    const QDomElement e = rootNode().firstChildElement(interfaceDataElement);
    setCurrentNode(rootNode());
    if (e.isNull())
        return false;
    environment.setDisplaySymbolChooserOnRun(e.attribute(QStringLiteral("showSymbolChooser"), QStringLiteral("y"))
                                             == QLatin1String("y"));
    environment.setDisplayGraphicBrowserOnRun(e.attribute(QStringLiteral("showGraphicBrowser"), QStringLiteral("y"))
                                              == QLatin1String("y"));
    return true;
}

void WEnvironmentXmlSerializer::addAccessibilityInfo(const QUuid& homeStackable)
{
    QDomElement e = createTopLevelNode(accessibilityDataElement);
    e.setAttribute(QStringLiteral("homeStackable"), homeStackable.toString());
    setCurrentNode(rootNode());
}

void WEnvironmentXmlSerializer::loadAccessibilityInfo(QUuid& homeStackable)
{
    const QDomElement e = rootNode().firstChildElement(accessibilityDataElement);
    if (!e.isNull())
        homeStackable = QUuid(e.attribute(QStringLiteral("homeStackable")));
    setCurrentNode(rootNode());
}
