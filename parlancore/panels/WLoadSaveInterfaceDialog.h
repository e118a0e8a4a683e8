#pragma once
#include "WDialogBase.h"

class QDialogButtonBox;
class QToolButton;
class WSimpleFileWidget;

// Picks a file of one folder to open, or names one to save (type 0 opens,
// any other saves). In save mode a delete button removes the chosen file
// after asking. The caller reads selectedFile() after the dialog returns:
// the folder joined with the chosen name, or empty when cancelled.
class WLoadSaveInterfaceDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WLoadSaveInterfaceDialog(int type, QWidget* parent = nullptr);
    ~WLoadSaveInterfaceDialog() override;

    void setTargetDirectory(const QString& folder);
    void setFileFilter(const QString& filter);
    void setDeleteIcon(const QIcon& icon);
    QString selectedFile() const { return m_selectedFile; }

    WSimpleFileWidget* fileWidget() const { return m_fileWidget; }
    QToolButton* deleteButton() const { return m_deleteButton; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

public slots:
    void accept() override;

protected:
    // Asks before a file is deleted, and reports a deletion that failed;
    // message boxes, replaced in tests.
    virtual bool confirmRemoval();
    virtual void reportRemovalFailed();

private slots:
    void remove();

private:
    QString m_selectedFile;
    WSimpleFileWidget* m_fileWidget = nullptr;
    QToolButton* m_deleteButton = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
};
