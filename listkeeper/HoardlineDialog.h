#pragma once

#include "WDialogBase.h"

#include <QString>

class QLabel;

// The wordlist program's about box: the program's picture and the suite's
// logo (both drawn for this project), the program name and purpose, the
// library build line, the credits of the program and of the picture sets
// it ships, and partner rows that only the translations of some interface
// languages fill in.
class HoardlineDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit HoardlineDialog(QWidget* parent = nullptr);
    ~HoardlineDialog() override;

    QString buildLine() const { return m_buildLine; }

    // The build line for a base version and build number, dated today.
    static QString buildLine(const QString& baseVersion, const QString& buildId);
    // The credits: lines of role, " : ", a tab and the name; rich text (one
    // line each, the role in bold) for the interface languages whose
    // translations write them so.
    static QString credits(const QString& language);
    static bool richCredits(const QString& language);
    // Shows the partner rows the language shows with the partner texts the
    // labels now hold; hides the others.
    void showPartnerRows(const QString& language);

private:
    void showPicture(QLabel* label, const QString& file);

    QString m_buildLine;
};
