/*
 * Reads and writes one stored text that says whether the update dialogs open by themselves, and
 * supplies text and caption for them. The class keeps no state; each call goes through the program
 * object and copes with its absence.
 */
#include "WUpdateNotice.h"

#include "WXmlSettings.h"
#include "parlancore.h"

#include <QLabel>

namespace {
const QString updatesKey = QStringLiteral("/updates");
const QString showKey = QStringLiteral("showUpdateDlg");
} // namespace

QString WUpdateNotice::showSetting()
{
    // Without settings the result is empty, which showsUnasked() takes as yes.
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return QString();
    WXmlSettings& settings = parlancore::pcl->settings();
    const QString previous = settings.setKey(updatesKey);
    const QString value = settings.readValue(showKey);
    // The settings object is shared, so its current key must be left as it was found.
    settings.setKey(previous);
    return value;
}

void WUpdateNotice::setShowSetting(bool show)
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return;
    WXmlSettings& settings = parlancore::pcl->settings();
    const QString previous = settings.setKey(updatesKey);
    settings.writeLocalValue(showKey, show ? QStringLiteral("true") : QStringLiteral("false"));
    settings.setKey(previous);
}

QString WUpdateNotice::withApplicationName(QString text)
{
    // Without a program object the placeholder is replaced by nothing, so it does not reach the
    // user.
    const QString name = parlancore::pcl ? parlancore::pcl->applicationName() : QString();
    return text.replace(QStringLiteral("%APPNAME%"), name);
}

QLabel* WUpdateNotice::versionCaption(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("label_2"));
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<span style=\"font-size:8pt; font-weight:600;\">%1</span>")
                       .arg(QObject::tr("Version:")));
    return label;
}
