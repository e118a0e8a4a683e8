#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// Every question, message and file or colour choice the pages put to the
// user goes through here, so the pages' behaviour can be driven without
// modal windows. The defaults are the ordinary dialogs.
class CVaultryPrompts
{
public:
    virtual ~CVaultryPrompts() = default;

    // Yes (true) or No.
    virtual bool AskYesNo(QWidget* parent, const QString& text);
    virtual void Tell(QWidget* parent, const QString& text);
    // An empty text when cancelled.
    virtual QString OpenFile(QWidget* parent, const QString& folder, const QString& filter);
    // Several files to open; empty when cancelled.
    virtual QStringList OpenFiles(QWidget* parent, const QString& folder, const QString& filter);
    virtual QString SaveFile(QWidget* parent, const QString& folder, const QString& filter, const QString& suffix);
    // The sort-language dialog; false when cancelled. *language keeps its
    // text unless a row was chosen.
    virtual bool ChooseSortLanguage(QWidget* parent, QString* language);
    // The colour dialog with black preselected; false when cancelled.
    virtual bool ChooseColour(QWidget* parent, int* colour);
    // Runs an order dialog modally; true on its OK.
    virtual bool RunDialog(QWidget* dialog);

    // The title of the program's message boxes.
    static QString Title();
};
