#pragma once
#include <QDialog>

// "Advice on transferring files": how to bring documents and wordlists
// into the shared area.
class CTransferAdviceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CTransferAdviceDlg(QWidget* parent = nullptr);
    static QStringList Texts();
};
