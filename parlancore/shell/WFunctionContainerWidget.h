#pragma once
#include <QString>
#include <QToolBar>

class QMenu;
class QToolBar;
class WAction;

// The hidden holder of the actions of one interface definition file, in
// file order, separators included. Menus and tool bars are filled from it;
// connectors look its actions up by name. Never shown. Its name is its
// window title (the property "containerName").
class WFunctionContainerWidget : public QToolBar
{
    Q_OBJECT
    Q_PROPERTY(QString containerName READ containerName WRITE setContainerName)
public:
    // An empty container.
    explicit WFunctionContainerWidget(QWidget* parent = nullptr);
    // A container loaded from that file of the program's interface folder.
    WFunctionContainerWidget(const QString& fileName, QWidget* parent);
    ~WFunctionContainerWidget() override;

    QString containerName() const { return windowTitle(); }
    void setContainerName(const QString& name) { setWindowTitle(name); }

    // The first WAction of that exact name; null, with a warning, when the
    // container has none.
    WAction* findAction(const QString& name) const;

    // Adds the actions meant for tool bars (or menus) in order; runs of
    // separators become one, and separators after the last action added
    // are dropped.
    void addToToolBar(QToolBar* toolBar) const;
    void addToMenu(QMenu* menu) const;

    // Adds the file's actions after those already here; false, with a
    // warning, when the file cannot be read (nothing is added).
    bool load(const QString& path);
    bool save(const QString& path) const;

    // The folder interface definition files are read from, ending in "/"
    // (empty when the program has no directory provider).
    static QString interfaceFolder();
};
