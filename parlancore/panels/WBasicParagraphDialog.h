#pragma once
#include "WDialogBase.h"
#include "WDialogMacro.h"

#include <QPointer>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QUndoCommand;
class WParagraph;
class WSimpleTabPreviewWidget;
class WXmlSettings;

// "Paragraph Settings": alignment, indent, bullets and leading; tab columns;
// text wrap and alignment of pictures, for the paragraph under the cursor.
// It works live: every change is carried out at once by the paragraph
// layout actions, all inside one undo macro opened when the dialog is
// built. OK closes the macro; Cancel closes and undoes it, so everything
// done in the dialog goes back in one step.
class WBasicParagraphDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WBasicParagraphDialog(QWidget* parent = nullptr);
    ~WBasicParagraphDialog() override;

    // Where "save as default" writes; the program's settings when not set.
    void setSettingsStore(WXmlSettings* settings);

    int appliedCount() const { return m_appliedCount; }

signals:
    void doAction(QUndoCommand* command);

public slots:
    void accept() override;
    void reject() override;
    void changeAlign();
    void changeWrap();
    void changeGrAlign();
    void changeIndent();
    void changeTabs(int numberOfTabs);
    void changeLeading();
    void changeBullets();
    void checkAlignButtons();
    void checkTabButtons(int numberOfTabs);
    void checkWrapButtons();
    void checkGrAlignButtons();
    void checkIndentButtons();
    void saveLeadingDefaults();
    void saveNumberTabsDefault();
    void apply();

private:
    QToolButton* iconButton(const char* name, const char* icon, bool checkable);
    WXmlSettings* settingsStore() const;
    void writeDefault(const QString& key, int value);

public:
    // The form's controls, named as in the form.
    QTabWidget* tabWidget;
    QToolButton* leftAlignButton;
    QToolButton* centreAlignButton;
    QToolButton* rightAlignButton;
    QToolButton* indentLessButton;
    QLineEdit* indentEdit;
    QToolButton* indentMoreButton;
    QPushButton* bulletOnButton;
    QPushButton* bulletOffButton;
    QSpinBox* wordSpacingSpinner;
    QSpinBox* lineSpinner;
    QComboBox* applyLeadingCombo;
    QSpinBox* paraSpacingSpinner;
    QPushButton* saveLeadingBtn;
    QToolButton* tabsButton[7] = {};
    QFrame* tabPreviewFrame;
    QComboBox* applyTabsCombo;
    QPushButton* saveTabsBtn;
    QToolButton* leftWrapButton;
    QToolButton* rightWrapButton;
    QToolButton* leftGrAlignButton;
    QToolButton* centreGrAlignButton;
    QToolButton* rightGrAlignButton;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QPushButton* previewButton;

private:
    QPointer<WParagraph> m_paragraph;
    int m_align = 0;
    int m_numberTabs = 2;
    int m_wrap = 0;
    int m_grAlign = 0;
    QPointer<WSimpleTabPreviewWidget> m_tabPreview;
    int m_appliedCount = 0;
    bool m_live = true;
    WDialogMacro m_macro;
    QPointer<WXmlSettings> m_settings;
};
