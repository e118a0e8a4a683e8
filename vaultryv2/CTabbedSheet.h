#pragma once
#include "CVaultryState.h"

#include <QDialog>

class CPage1;
class CPage2;
class CPage3;
class CVaultryPrompts;
class QTabWidget;

// The whole program: one sheet of tabbed pages, the wordlist editor first.
// Closing it with unsaved changes asks first.
class CTabbedSheet : public QDialog
{
    Q_OBJECT
public:
    explicit CTabbedSheet(CVaultryPrompts& prompts, QWidget* parent = nullptr);
    ~CTabbedSheet() override;

    CVaultryState& State() { return m_state; }
    CPage1* Page1() const { return m_page1; }
    CPage2* Page2() const { return m_page2; }
    CPage3* Page3() const { return m_page3; }
    QTabWidget* Tabs() const { return m_tabs; }

    // Which symbol sets the resource drawer 2 holds decides the folders the
    // stored picture paths of the other set are resolved with.
    static void DetectSymbolSets(CVaultryState& state, const QString& drawerTwo);

    // Whether the sheet may close now: with unsaved changes the user is
    // asked, and only No closes without saving.
    bool MayClose();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CVaultryState m_state;
    CVaultryPrompts& m_prompts;
    QTabWidget* m_tabs = nullptr;
    CPage1* m_page1 = nullptr;
    CPage2* m_page2 = nullptr;
    CPage3* m_page3 = nullptr;
    bool m_closing = false;
};
