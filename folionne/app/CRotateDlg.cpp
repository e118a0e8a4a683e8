/*
 * Asks for a rotation angle through three preset buttons and a text field. A click on a preset
 * goes through SetAngle, which keeps the stored angle, the field and the buttons in step. Typed
 * text is not looked at until accept, which passes it to ReadAngle and stores the number only if
 * it is in range.
 */
#include "CRotateDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

CRotateDlg::CRotateDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(TitleText());
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Pinchar en un botón o escribir un ángulo")), 0, 0, 1, 4);
    m_choices = new QButtonGroup(this);
    const int angles[3] = {90, 180, 270};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::number(angles[i]));
        button->setObjectName(QStringLiteral("angle%1").arg(angles[i]));
        m_choices->addButton(button, i);
        grid->addWidget(button, 1, i);
    }
    grid->addWidget(new QLabel(QStringLiteral("Girar")), 2, 0);
    m_angle = new QLineEdit;
    m_angle->setObjectName(QStringLiteral("angle"));
    grid->addWidget(m_angle, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("grados")), 2, 2);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    grid->addWidget(buttons, 3, 0, 1, 4);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRotateDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The button ids are the indexes 0 to 2 given above, so this table must keep the same order.
    // idClicked comes from clicks and not from setChecked, so SetAngle does not call itself
    // through here.
    connect(m_choices, &QButtonGroup::idClicked, this, [this](int id) {
        const int chosen[3] = {90, 180, 270};
        SetAngle(chosen[id], id);
    });
    // Needs the field and the button group, so it comes after both are built.
    SetAngle(90, 0);
}

void CRotateDlg::SetAngle(int angle, int choice)
{
    m_nAngle = angle;
    m_angle->setText(QString::number(angle));
    if (choice >= 0 && choice < 3) {
        m_choices->button(choice)->setChecked(true);
    } else if (QAbstractButton* checked = m_choices->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for a moment to leave none chosen.
        m_choices->setExclusive(false);
        checked->setChecked(false);
        m_choices->setExclusive(true);
    }
}

int CRotateDlg::Choice() const
{
    return m_choices->checkedId();
}

// Spaces around the number are ignored: " 45 " gives 45, while "0", "360", "90.5" and an empty
// text are refused. On refusal *angle is left as it was.
bool CRotateDlg::ReadAngle(const QString& text, int* angle)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1 || value > 359)
        return false;
    *angle = value;
    return true;
}

void CRotateDlg::accept()
{
    int angle = 0;
    if (!ReadAngle(m_angle->text(), &angle)) {
        QMessageBox::warning(this, windowTitle(), RangeText());
        m_angle->setFocus();
        m_angle->selectAll();
        return;
    }
    // Stored before the base class closes the dialog, so Angle() is already right for whoever is
    // told of the acceptance.
    m_nAngle = angle;
    QDialog::accept();
}

#include "moc_CRotateDlg.cpp"
