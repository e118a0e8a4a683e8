#pragma once
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;
class WSdbSymboliser;

// "About Linkwell": the build, the languages whose databases are loaded and
// the applications running with the bridge. Closing it only hides it.
class LinkwellAboutDlg : public QWidget
{
    Q_OBJECT
public:
    LinkwellAboutDlg();
    ~LinkwellAboutDlg() override;

    // Fills both lists anew.
    void refresh(WSdbSymboliser* symboliser);

    QListWidget* languages() const { return m_langs; }
    QListWidget* applications() const { return m_apps; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_buildId;
    QListWidget* m_langs;
    QListWidget* m_apps;
    QPushButton* m_ok;
};
