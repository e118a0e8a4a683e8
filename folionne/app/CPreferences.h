#pragma once
#include <QDialog>

class CFolionneApp;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// "Establecer Preferencias de Inicio": the program's start-up defaults on
// tabbed pages ("Listas de palabras", "Botones y Ver ", "Sistema e
// Impresión", "Ubicaciones de gráficos", "Texto/Gráficos", "Configuración
// de colores"). The sheet only shows and collects the values; the program
// loads them before and stores them after "Aceptar" (closing the sheet
// cancels). The wordlist and picture-folder pages write their settings at
// once, as they are chosen.
class CPreferences : public QDialog
{
    Q_OBJECT
public:
    struct SValues {
        // "Configuración de colores"
        int colour = 0;      // 0 "En color", 1 "En blanco y negro"
        int skinTone = 0;    // 0..5
        // "Sistema e Impresión"
        int recoverTime = 4; // 0 10 s ... 5 10 min, 6 never
        int bookOrPage = 1;  // 0 "Libro", 1 "Hojas"
        int doubleOrSingle = 1;
        bool reverseSecondHalf = false;
        int maxUndo = 25;    // 5..100
        // "Botones y Ver "
        int buttonSet = 0;
        int spread = 0;      // 0 "Doble", 1 "Individual"
        bool textOnTop = false;
        bool showPlurals = true;
        bool showTense = true;
        bool smallIcons = false;
        bool whiteboard = false;
        bool showDemonstrative = true;
        int rulers = 0;      // 0 "Ocultar", 1 "Mostrar"
        int printArea = 0;   // 0 "No", 1 "Si "
        // "Texto/Gráficos": text mode (T) and picture mode; picture sizes
        // in millimetres.
        QString fontNameT, fontName;
        int fontSizeT = 20, fontSize = 20;
        int fontColourT = 0, fontColour = 0;
        int graphicMmT = 17, graphicMm = 24, dropMm = 33;
        int graphicColourT = 0, graphicColour = 0;
    };

    CPreferences(CFolionneApp& app, const SValues& values, QWidget* parent = nullptr);

    // The values the pages show now.
    SValues Values() const;
    QTabWidget* Tabs() const { return m_tabs; }

    // Picture sizes: twips to the millimetres shown (1 + the whole
    // millimetres), and millimetres back to twips.
    static int TwipsToMm(int twips);
    static int MmToTwips(int mm);
    // The installed font families, sorted without regard to case, each
    // once.
    static QStringList FontNames();

    // The immediate pages' browse buttons (the program asks for the file or
    // folder); the index of a folder: 0 browser, 1 Pictures A, 2 Pictures B.
    void BrowseWordlist(bool second);
    void RemoveSecondWordlist();
    void BrowseFolder(int which);
    void RestoreFolders();
    QString WordlistText(bool second) const;
    QString FolderText(int which) const;

private:
    QWidget* wordlistPage();
    QWidget* buttonsPage();
    QWidget* systemPage();
    QWidget* picturePathsPage();
    QWidget* textPicturesPage();
    QWidget* coloursPage();
    void showFolders();

    CFolionneApp& m_app;
    SValues m_values;
    QTabWidget* m_tabs;
    // Wordlists and folders.
    QLineEdit* m_mainList = nullptr;
    QLineEdit* m_secondList = nullptr;
    QButtonGroup* m_remember = nullptr;
    QLineEdit* m_folders[3] = {};
    // Buttons and view.
    QButtonGroup* m_buttonSet = nullptr;
    QButtonGroup* m_spread = nullptr;
    QCheckBox* m_textOnTop = nullptr;
    QCheckBox* m_plurals = nullptr;
    QCheckBox* m_tense = nullptr;
    QCheckBox* m_smallIcons = nullptr;
    QCheckBox* m_whiteboard = nullptr;
    QButtonGroup* m_rulers = nullptr;
    QButtonGroup* m_printArea = nullptr;
    // System and print.
    QComboBox* m_recover = nullptr;
    QButtonGroup* m_book = nullptr;
    QButtonGroup* m_sides = nullptr;
    QCheckBox* m_reverse = nullptr;
    QSpinBox* m_undo = nullptr;
    // Text and pictures.
    QComboBox* m_fontT = nullptr;
    QComboBox* m_font = nullptr;
    QSpinBox* m_fontSizeT = nullptr;
    QSpinBox* m_fontSize = nullptr;
    QSpinBox* m_graphicT = nullptr;
    QSpinBox* m_graphic = nullptr;
    QSpinBox* m_drop = nullptr;
    bool m_fontTChosen = false;
    bool m_fontChosen = false;
    // Colours.
    QButtonGroup* m_colour = nullptr;
    QButtonGroup* m_skin = nullptr;
};
