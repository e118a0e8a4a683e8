#pragma once
// Shared pieces of the frame, table and grid tests: a small text region
// standing in for the text engine, cell actions that log their runs, and
// services that set the application mode.
#include "WAbstractSubdocument.h"
#include "WDrawableServices.h"
#include "WDrawableUserCommand.h"

#include <QPointer>
#include <QStringList>

class WDrawable;

// Registered under "WSubdocument" while a WFakeTextEngine lives: holds a
// text, a content size the test sets, and records clicks on text runs.
class WFakeSubdocument : public WAbstractSubdocument
{
    Q_OBJECT
public:
    explicit WFakeSubdocument(QObject* parent = nullptr);
    ~WFakeSubdocument() override;

    QString text;
    QSize textSize = QSize(100, 50);
    bool started = false;
    QList<WParagraph*> paragraphs;
    int clickedChar = -1;
    WText* clickedRun = nullptr;
    int resetCount = 0;

    QList<WParagraph*> listParagraphs() const override { return paragraphs; }
    QString getAllText() const override { return text; }
    void resetDocumentContents() override
    {
        text.clear();
        ++resetCount;
    }
    bool isMaster() const override { return true; }
    int reconstruct(int, int, const QSet<WParagraph*>&, int& overflowParagraph, int& overflowPicword,
                    QSet<WParagraph*>&, int, bool& wrapped, bool) override
    {
        overflowParagraph = overflowPicword = -1;
        wrapped = false;
        return 0;
    }
    void setSymFontSizes(int, int, int, int, int, int, const QColor&, const QString&) override {}
    void startEmptyDocument() override { started = true; }
    bool textRunClicked(WText* run, int charIndex, Qt::MouseButton, int) override
    {
        clickedRun = run;
        clickedChar = charIndex;
        return true;
    }
    QSize contentsSize() const override { return textSize; }
    // Saved under the engine's class name, as the real one is.
    void serialize(WXmlSerializer& s) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WFakeSubdocument(parent); }

protected:
    void copyContents(const WDrawable* source) override;
};

// While it lives, document frames make WFakeSubdocuments as their text.
class WFakeTextEngine
{
public:
    WFakeTextEngine();
    ~WFakeTextEngine();
};

// The application mode and interaction mode the drawables see.
class WModeServices : public WDrawableServices
{
public:
    bool design = false;
    int interact = 0;
    int accessibility = 0;
    bool environment = false;
    QPointer<WDrawable> cursorAt;
    WModeServices();
    ~WModeServices() override;
    bool designMode() const override { return design; }
    int interactMode() const override { return interact; }
    int accessibilityMode() const override { return accessibility; }
    bool textCursorGeometry(QRect& rect, WDrawable*& drawable) override;
    bool ownedByEnvironment(const QObject*) const override { return environment; }
};

// A cell action that appends its name to a shared log when it runs; an
// asynchronous one reports its end only when finish() is called.
class WLogCommand : public nsUserCommand::WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WLogCommand(QObject* parent = nullptr);
    WLogCommand(const QString& name, bool async, SpecialCommandType type = NotSpecial, QObject* parent = nullptr);

    static QStringList& log();
    QString name;
    void finish() { emit executionFinished(); }

    bool operator==(const WDrawableUserCommand& other) const override;
    QString shortlistDisplayName() const override { return QStringLiteral("Log"); }
    QString displayName() const override { return QStringLiteral("log"); }
    QString commandDescription() const override { return QStringLiteral("Logs its run"); }
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WLogCommand(parent); }

protected:
    void execute() override { log().append(name); }
    void copyContents(const WDrawable* source) override;
};

// A link command by name: in design mode only these run. Its namespace is
// the tests' own, so that it never meets the program's link command.
namespace nsGridTest {
class WLinkCommand : public WLogCommand
{
    Q_OBJECT
public:
    explicit WLinkCommand(QObject* parent = nullptr);
    WDrawable* createOneOf(QObject* parent) const override { return new WLinkCommand(parent); }
};
} // namespace nsGridTest

namespace WGridTestXml {
// The saved form of a drawable.
QString save(const WDrawable& d);
// A drawable of the saved form's class loaded from it (null when it fails).
WDrawable* load(const QString& xml, bool* ok = nullptr);
}
