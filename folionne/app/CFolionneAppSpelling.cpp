// The page-layout program's spelling lists: the teachers' extra spellings
// ("ExtraSpell.txt") and abbreviations ("abbrev.txt") of the shared tools
// folder, read at start-up, and the two commands that let a teacher change
// the spelling session's lists.
#include "CFolionneApp.h"
#include "CAddSuggestionsDlg.h"
#include "CAppEnvironment.h"
#include "CCommandTable.h"
#include "CDeleteCorrectionsDlg.h"
#include "CLocalPath.h"
#include "CMainFrame.h"
#include "CSpeller.h"
#include "CSubDocument.h"
#include "CSymCoreView.h"

#include <QFile>

namespace {

// The tools folder's file of that name, found whatever the letter case of
// its name on disk.
QString toolsFile(const QString& name)
{
    const QString tools = CSpeller::ToolsFolder();
    if (tools.isEmpty())
        return QString();
    return CLocalPath::find(tools + QLatin1Char('/') + name);
}

// The lines of a text each ended by a line break (CR LF, CR or LF); what
// follows the last line break is not a line.
QStringList endedLines(const QString& text)
{
    QStringList lines;
    QString line;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(line);
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            line.append(c);
        }
    }
    return lines;
}

} // namespace

QString CFolionneApp::TeacherOnlySpellingText()
{
    return QStringLiteral("Necesita entrar en el sistema como profesor para hacer modificaciones ortográficas.");
}

bool CFolionneApp::SpellingListsWritable()
{
    const QString path = toolsFile(QStringLiteral("Abbrev.txt"));
    if (path.isEmpty())
        return false;
    // An existing file opened for writing, for real: neither made nor
    // emptied.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    file.close();
    return true;
}

QString CFolionneApp::ExtraSpellPath()
{
    return toolsFile(QStringLiteral("ExtraSpell.txt"));
}

void CFolionneApp::LoadExtraSpellings()
{
    CSpeller::SetExtraSpellings({}, {});
    QFile file(ExtraSpellPath());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        ShowMessage(CAddSuggestionsDlg::CannotOpenText());
        return;
    }
    // One byte a character; the last line counts without its line end.
    const QString text = QString::fromLatin1(file.readAll()) + QLatin1Char('\r');
    QStringList misspellings;
    QList<QStringList> suggestions;
    for (const QString& line : endedLines(text)) {
        // A line without a comma names no misspelling: it is passed over,
        // so that every later misspelling keeps its own suggestions.
        const int comma = int(line.indexOf(QLatin1Char(',')));
        if (comma < 0)
            continue;
        misspellings.append(line.left(comma));
        QStringList words = line.mid(comma + 1).split(QLatin1Char(','));
        words.removeAll(QString());
        suggestions.append(words);
    }
    CSpeller::SetExtraSpellings(misspellings, suggestions);
}

QStringList CFolionneApp::LoadAbbreviations(const QString& path)
{
    QStringList lines;
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        lines = endedLines(QString::fromLatin1(file.readAll()));
        lines.removeAll(QString());
    }
    CSubDocument::SetAbbreviations(lines);
    return lines;
}

void CFolionneApp::OnEditCustomDictionary()
{
    if (!SpellingListsWritable()) {
        ShowMessage(TeacherOnlySpellingText());
        return;
    }
    CDeleteCorrectionsDlg dialog(CSpeller::Current(), m_pMainFrame.get());
    RunModal(dialog);
    // A word taken out of the lexicon is misspelt again wherever it is.
    if (m_pCurrentView) {
        m_pCurrentView->CheckAllSpelling();
        m_pCurrentView->setFocus();
    }
}

void CFolionneApp::OnNewSuggestions()
{
    if (!SpellingListsWritable()) {
        ShowMessage(TeacherOnlySpellingText());
        return;
    }
    CAddSuggestionsDlg dialog(ExtraSpellPath(), m_pMainFrame.get());
    dialog.SetMessageHandler([this](const QString& text) { ShowMessage(text); });
    RunModal(dialog);
    LoadExtraSpellings();
}

void CFolionneApp::bindSpellingCommands()
{
    bind(Cmd::EditCustomDictionary, [this] { OnEditCustomDictionary(); });
    bind(Cmd::NewSuggestions, [this] { OnNewSuggestions(); });
}
