#pragma once
#include <QDialog>

#include <functional>

class QLineEdit;

// "Agregar sugerencias ortográficas": a teacher adds a misspelling and the
// words to suggest for it to the shared tools folder's "ExtraSpell.txt"
// (8-bit text, one "misspelling,suggestion,suggestion" line each, CR LF).
// The dialog stays open after each addition and is closed with the close
// box or Esc.
class CAddSuggestionsDlg : public QDialog
{
    Q_OBJECT
public:
    // The file the additions go to.
    explicit CAddSuggestionsDlg(const QString& extraSpellPath, QWidget* parent = nullptr);

    static QString TitleText() { return QStringLiteral("Agregar sugerencias ortográficas"); }
    static QString OnlyRealWordsText() { return QStringLiteral("Escribir únicamente palabras reales utilizando solo el abecedario "); }
    static QString AddedText() { return QStringLiteral("Elemento agregado con éxito."); }
    static QString CannotOpenText() { return QStringLiteral("No se puede abrir el archivo con ortografías de dialectos."); }

    // Where the dialog's messages go (a message box by default).
    void SetMessageHandler(std::function<void(const QString&)> tell) { m_tell = std::move(tell); }

    QLineEdit* Misspelling() const { return m_misspelling; }
    QLineEdit* Suggestions() const { return m_suggestions; }

    // "Agregar": the entry checked and appended to the file; a refused one
    // empties both fields, an added one leaves them as they are.
    void OnAdd();
    // The line the fields make (without its line end); empty when they
    // hold something other than words.
    static QString EntryLine(const QString& misspelling, const QString& suggestions);

private:
    void tell(const QString& text);

    QString m_strPath;
    QLineEdit* m_misspelling = nullptr;
    QLineEdit* m_suggestions = nullptr;
    std::function<void(const QString&)> m_tell;
};
