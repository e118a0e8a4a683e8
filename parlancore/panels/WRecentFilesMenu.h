#pragma once
#include <QMenu>
#include <QPointer>

class WRecentFiles;

// A menu of recent files: one entry per file of the list, newest first,
// named by the file's name without its folder; a disabled "No recent
// files" for an empty list. Choosing an entry asks for the file to be
// loaded; a file that has gone is reported and leaves the list. Opened by
// the pointer, the key that leads into a submenu (Right) steps onto its
// first entry, so Return then opens it.
class WRecentFilesMenu : public QMenu
{
    Q_OBJECT
public:
    WRecentFilesMenu(const QString& title, WRecentFiles* files, QWidget* parent = nullptr);
    ~WRecentFilesMenu() override;

    WRecentFiles* files() const { return m_files; }

signals:
    void loadFile(const QString& path);

public slots:
    void refresh();

protected slots:
    void fileSelected(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<WRecentFiles> m_files;
};
