/*
 * Overrides the prompts so that answers come from public fields a test fills beforehand, while
 * question and message texts collect in lists it reads afterwards.
 */
#pragma once
// The pages' questions answered from a script, and what was asked and told
// remembered, so the pages run without modal windows.
#include "CF12OrderDlg.h"
#include "CVaultryPrompts.h"

#include <QList>
#include <QStringList>
#include <functional>

class VaultryScriptedPrompts : public CVaultryPrompts
{
public:
    // Used up from the front, one for each question; once the list is empty the answer is no.
    QList<bool> answers;
    QStringList asked;
    QStringList told;
    QString fileToOpen;
    QString fileToSave;
    QStringList filesToOpen;
    // Row 9 counted from 0 is "esp" in the list below. A negative row stands for a cancelled
    // choice and leaves the caller's language untouched.
    int languageRow = 9;
    std::function<void(CF12OrderDlg&)> orderMoves;
    bool orderAccepted = true;

    bool AskYesNo(QWidget*, const QString& text) override
    {
        asked << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    void Tell(QWidget*, const QString& text) override { told << text; }
    QString OpenFile(QWidget*, const QString&, const QString&) override { return fileToOpen; }
    QStringList OpenFiles(QWidget*, const QString&, const QString&) override { return filesToOpen; }
    QString SaveFile(QWidget*, const QString&, const QString&, const QString&) override { return fileToSave; }
    bool ChooseSortLanguage(QWidget*, QString* language) override
    {
        if (languageRow < 0)
            return false;
        *language = QStringList{"English", "usa", "dan", "fin", "fra", "deu", "nld", "nor", "ptg", "esp", "sve"}
                        .value(languageRow);
        return true;
    }
    bool ChooseColour(QWidget*, int* colour) override
    {
        *colour = 0xFF0000;
        return true;
    }
    bool RunDialog(QWidget* dialog) override
    {
        // The dialog is not shown. An order dialog first gets the scripted moves; any other dialog
        // goes straight to the accepted result.
        auto* order = qobject_cast<CF12OrderDlg*>(dialog);
        if (order && orderMoves)
            orderMoves(*order);
        return orderAccepted;
    }
};
