#include "CAddSuggestionsDlg.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Blanks around a text (spaces and tabs), as the fields are read.
QString trimmed(const QString& text, QChar also = QChar())
{
    int from = 0, to = int(text.size());
    const auto blank = [also](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || (!also.isNull() && c == also); };
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

bool containsAny(const QString& text, const QString& characters)
{
    for (QChar c : characters)
        if (text.contains(c))
            return true;
    return false;
}

// The file holds one byte per character: a character it cannot hold
// would be written as another one.
bool fitsOneByte(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

CAddSuggestionsDlg::CAddSuggestionsDlg(const QString& extraSpellPath, QWidget* parent)
    : QDialog(parent), m_strPath(extraSpellPath)
{
    setWindowTitle(TitleText());
    setMinimumWidth(460);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("1. Escribir el error ortográfico, ejemplo tienpo. ")));
    column->addWidget(new QLabel(QStringLiteral(". (Nota: este ejemplo esta incluido en la lista)")));
    m_misspelling = new QLineEdit;
    m_misspelling->setObjectName(QStringLiteral("misspelling"));
    column->addWidget(m_misspelling);
    auto* second = new QLabel(
        QStringLiteral("2. Escribir las sugerencias para esta palabra. Separar cada sugerencia con una coma. Ejemplo tiempo, tiendo."));
    second->setWordWrap(true);
    column->addWidget(second);
    m_suggestions = new QLineEdit;
    m_suggestions->setObjectName(QStringLiteral("suggestions"));
    column->addWidget(m_suggestions);
    // A line of the file holds at most 255 characters with its line end.
    m_misspelling->setMaxLength(50);
    m_suggestions->setMaxLength(200);
    auto* add = new QPushButton(QStringLiteral("Agregar"));
    add->setObjectName(QStringLiteral("add"));
    // Enter adds the entry; only the close box and Esc end the dialog.
    add->setDefault(true);
    column->addWidget(add, 0, Qt::AlignRight);
    connect(add, &QPushButton::clicked, this, &CAddSuggestionsDlg::OnAdd);
}

void CAddSuggestionsDlg::tell(const QString& text)
{
    if (m_tell)
        m_tell(text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

QString CAddSuggestionsDlg::EntryLine(const QString& misspellingText, const QString& suggestionsText)
{
    const QString misspelling = trimmed(misspellingText);
    if (misspelling.isEmpty() || containsAny(misspelling, QStringLiteral(".,? !;:")))
        return QString();
    QString suggestions = trimmed(suggestionsText);
    suggestions.remove(QLatin1Char(' '));
    suggestions.remove(QLatin1Char('\t'));
    // Commas at either end of the list go.
    while (suggestions.startsWith(QLatin1Char(',')))
        suggestions.remove(0, 1);
    while (suggestions.endsWith(QLatin1Char(',')))
        suggestions.chop(1);
    if (containsAny(suggestions, QStringLiteral(".?!;:")))
        return QString();
    const QString line = misspelling + QLatin1Char(',') + suggestions;
    if (!fitsOneByte(line))
        return QString();
    return line;
}

void CAddSuggestionsDlg::OnAdd()
{
    const QString line = EntryLine(m_misspelling->text(), m_suggestions->text());
    if (line.isEmpty()) {
        tell(OnlyRealWordsText());
        m_misspelling->clear();
        m_suggestions->clear();
        return;
    }
    // The teacher's file is added to, never made here.
    QFile file(m_strPath);
    if (m_strPath.isEmpty() || !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        tell(CannotOpenText());
        return;
    }
    const QByteArray before = file.readAll();
    QByteArray bytes;
    // An entry always starts a line of its own; the first entry of an empty
    // file is its first line (no blank line above it).
    if (!before.isEmpty() && !before.endsWith('\r') && !before.endsWith('\n'))
        bytes = "\r\n";
    bytes += line.toLatin1() + "\r\n";
    const bool written = file.seek(before.size()) && file.write(bytes) == bytes.size();
    file.close();
    if (!written) {
        tell(CannotOpenText());
        return;
    }
    tell(AddedText());
}

#include "moc_CAddSuggestionsDlg.cpp"
