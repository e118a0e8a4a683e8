#pragma once
#include <QDialog>

class QLineEdit;

// Asks for the file name prefix of one export run; a new one each run.
class PrefixRequestDlg : public QDialog
{
    Q_OBJECT
public:
    explicit PrefixRequestDlg(QWidget* parent = nullptr);
    ~PrefixRequestDlg() override;

    // As typed; the caller trims it.
    QString prefix() const;

    QLineEdit* prefixLineEdit = nullptr;
};
