#pragma once
#include "WDialogBase.h"

#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

// How the snippets edition exports paragraphs as pictures: the folder,
// the file names, what happens to earlier pictures, and the picture's
// format, width, margin, quality and cropping. The dialog holds the
// options for the window's whole life, keeps them in the user's settings
// ("/export") and reads and writes the export information file kept beside
// each saved document.
class ExportOptions : public WDialogBase
{
    Q_OBJECT
public:
    enum ImageFormat { Jpeg = 0, Png = 1 };
    enum JpegExtension { Jpg = 0, JpegLong = 1 };
    enum OverwriteBehaviour { Overwrite = 0, Erase = 1 };

    // The options themselves, as the export reads them.
    struct Values {
        int imageFormat = Jpeg;
        int quality = 100;
        int extension = Jpg;
        QString path;
        bool paraNumberInName = true;
        bool paraTextInName = false;
        int overwriteBehaviour = Erase;
        bool confirmOverwrites = true;
        bool alwaysAskPath = false;
        double margin = 0.5;
        int imageWidth = 1000;
        bool setUp = false;
        bool cropToSentences = false;
        bool requestPrefix = false;
        bool syncOptions = true;
    };

    explicit ExportOptions(QWidget* parent = nullptr);
    ~ExportOptions() override;

    const Values& values() const { return m_values; }
    // The folder used when none is stored: "snippets" in the user's documents.
    static QString defaultExportFolder();

    void readSettings();
    void writeSettings();
    // Options into controls, and controls into options.
    void showOptions();
    void takeOptions();
    // The export information file beside a saved document.
    void syncOptionsTo(const QString& fileName);
    void syncOptionsFrom(const QString& fileName);

public slots:
    void accept() override;
    // Cancel gives the controls back the options in use, so that nothing
    // the user abandoned reaches a later save or export.
    void reject() override;
    void browseForExportDir();
    void fileNamingChanged();

private:
    void setupForm();
    static QString formatMargin(double margin);

    Values m_values;

public:
    // The form.
    QTabWidget* tabWidget = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QLineEdit* pathLineEdit = nullptr;
    QPushButton* browsePathPushButton = nullptr;
    QCheckBox* askDirectoryCheckBox = nullptr;
    QCheckBox* syncExportInfoCheckbox = nullptr;
    QLabel* extensionLabel = nullptr;
    QRadioButton* jpgRadioButton = nullptr;
    QRadioButton* jpegRadioButton = nullptr;
    QToolButton* paraNumberToolButton = nullptr;
    QToolButton* sentenceTextToolButton = nullptr;
    QLabel* exampleFilenameLabel = nullptr;
    QCheckBox* prefixCheckBox = nullptr;
    QRadioButton* overwriteRadioButton = nullptr;
    QRadioButton* eraseDirRadioButton = nullptr;
    QCheckBox* eraseConfirmCheckBox = nullptr;
    QRadioButton* jpgFormatButton = nullptr;
    QRadioButton* pngFormatButton = nullptr;
    QSpinBox* jpgQualityspinBox = nullptr;
    QSpinBox* imageWidthSpinBox = nullptr;
    QDoubleSpinBox* marginSpinBox = nullptr;
    QRadioButton* noCroppingRadioButton = nullptr;
    QRadioButton* croppingRadioButton = nullptr;
};
