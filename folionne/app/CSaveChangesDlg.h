#pragma once
#include <QDialog>

// "¿Guardar cambios?": whether a changed document is saved before it
// closes. "Si" gives 6, "No" 7, "Cancelar" and Esc 2 (the document stays
// open); the dialog has no close box.
class CSaveChangesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSaveChangesDlg(const QString& text, QWidget* parent = nullptr);

    static QString TitleText() { return QStringLiteral("¿Guardar cambios?"); }
    int Result() const { return m_nResult; }

    void reject() override;

private:
    void finish(int result);

    int m_nResult = 2;
};
