/*
 * Shows, stores and exchanges the options for exporting a document as images. m_values is the
 * central copy: readSettings() fills it from the settings, showOptions() copies it to the widgets,
 * takeOptions() copies widgets back and writeSettings() stores it. The constructor calls
 * showOptions() last, because it needs both the built form and the loaded values. accept() takes
 * and stores the form, while reject() puts the last values back into it. The sync methods carry
 * five image options to and from a small XML file without touching the stored settings.
 */
#include "ExportOptions.h"

#include "WCallStackGuard.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WXmlSettings.h"
#include "parlancore.h"
#include "WXmlDepthGuard.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Serves both as the form's object name and as the translation context of its texts. Changing it
// would detach the form from translations filed under this context.
const char* const kExportForm = "ExportOptionsClass";

// Looks the text up under the form's context, which differs from the context tr() uses in this
// class. Without a matching translation the source text itself comes back.
QString exportText(const char* text)
{
    return QCoreApplication::translate(kExportForm, text);
}

// Writes the flag form that the readers expect: they take exactly "y" as on.
QString yesNo(bool on)
{
    return on ? QStringLiteral("y") : QStringLiteral("n");
}
} // namespace

// The signals are connected before showOptions() runs, so a stored PNG choice already switches the
// extension widgets through toggled.
ExportOptions::ExportOptions(QWidget* parent) : WDialogBase(parent)
{
    W_CALLSTACK("ExportOptions::ExportOptions");
    setupForm();
    connect(browsePathPushButton, &QPushButton::clicked, this, &ExportOptions::browseForExportDir);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             paraNumberToolButton, sentenceTextToolButton, jpgRadioButton, jpegRadioButton, jpgFormatButton,
             pngFormatButton, prefixCheckBox})
        connect(b, &QAbstractButton::clicked, this, &ExportOptions::fileNamingChanged);
    // The extension choice matters for JPEG alone, so these three widgets follow the state of the
    // JPEG button: toggled passes true when it is checked and false when PNG takes over.
    for (QWidget* w : std::initializer_list<QWidget*>{extensionLabel, jpgRadioButton, jpegRadioButton})
        connect(jpgFormatButton, &QRadioButton::toggled, w, &QWidget::setEnabled);
    readSettings();
    showOptions();
}

ExportOptions::~ExportOptions() = default;

// Builds three tabs and the button box. The checked states set here are only starting points,
// since the constructor goes on to show the loaded values over them. Radio buttons exclude each
// other when they share a parent widget, so the parent given to each one decides which choices
// form a group.
void ExportOptions::setupForm()
{
    setObjectName(QString::fromLatin1(kExportForm));
    setWindowTitle(exportText("Export Options"));
    auto* vbox = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    vbox->addWidget(tabWidget);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    vbox->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ExportOptions::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ExportOptions::reject);

    // Returns the widget as a plain QWidget pointer, so a label that needs no variable can be
    // created, named and added to a layout in one expression.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto line = [&](QWidget* parent, const char* name) {
        auto* f = new QFrame(parent);
        named(f, name);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    };

    // Location
    auto* dirTab = new QWidget;
    named(dirTab, "dirTab");
    auto* dl = new QVBoxLayout(dirTab);
    auto* savePath = new QGroupBox(exportText("Save Path"), dirTab);
    named(savePath, "groupBox");
    auto* sl = new QHBoxLayout(savePath);
    sl->addWidget(named(new QLabel(savePath), "label_2"));
    pathLineEdit = new QLineEdit(savePath);
    named(pathLineEdit, "pathLineEdit");
    browsePathPushButton = new QPushButton(exportText("Browse"), savePath);
    named(browsePathPushButton, "browsePathPushButton");
    sl->addWidget(pathLineEdit);
    sl->addWidget(browsePathPushButton);
    askDirectoryCheckBox = new QCheckBox(exportText("Ask for a directory every time"), dirTab);
    named(askDirectoryCheckBox, "askDirectoryCheckBox");
    auto* sync = new QGroupBox(exportText("Sync Export Information"), dirTab);
    named(sync, "groupBox_5");
    auto* syl = new QVBoxLayout(sync);
    // The program the user is in, by the name its windows show.
    const QString program =
        parlancore::pcl && !parlancore::pcl->moduleName().isEmpty() ? parlancore::pcl->moduleName()
                                                                      : QStringLiteral("Quillpage");
    //: %1 is the program's name.
    auto* l6 = new QLabel(exportText("%1 can automatically save a text file containing your export settings "
                                     "to the same folder when a document is saved.")
                              .arg(program),
                          sync);
    named(l6, "label_6");
    l6->setWordWrap(true);
    auto* l7 = new QLabel(
        exportText("When you load that document back in, your export settings will be loaded automatically."), sync);
    named(l7, "label_7");
    l7->setWordWrap(true);
    syncExportInfoCheckbox = new QCheckBox(exportText("Synchronise export information"), sync);
    named(syncExportInfoCheckbox, "syncExportInfoCheckbox");
    syncExportInfoCheckbox->setChecked(true);
    syl->addWidget(l6);
    syl->addWidget(l7);
    syl->addWidget(syncExportInfoCheckbox);
    dl->addWidget(savePath);
    dl->addWidget(askDirectoryCheckBox);
    dl->addWidget(line(dirTab, "line_2"));
    dl->addWidget(sync);
    dl->addStretch();
    // The page was created without a parent. addTab() places it in the tab widget, which then owns
    // it together with everything on it.
    tabWidget->addTab(dirTab, exportText("Location"));

    // File Naming
    auto* fileTab = new QWidget;
    named(fileTab, "filetab");
    auto* fl = new QVBoxLayout(fileTab);
    auto* extRow = new QHBoxLayout;
    extRow->addStretch();
    extensionLabel = new QLabel(exportText("Extension:"), fileTab);
    named(extensionLabel, "extensionLabel");
    // The jpg and jpeg buttons have the tab page as parent, while the overwrite and erase buttons
    // below have a group box. Giving all four the same parent would merge them into one exclusive
    // group, and picking "erase" would then uncheck the extension.
    jpgRadioButton = new QRadioButton(exportText("jpg"), fileTab);
    named(jpgRadioButton, "jpgRadioButton");
    jpgRadioButton->setChecked(true);
    jpegRadioButton = new QRadioButton(exportText("jpeg"), fileTab);
    named(jpegRadioButton, "jpegRadioButton");
    extRow->addWidget(extensionLabel);
    extRow->addWidget(jpgRadioButton);
    extRow->addWidget(jpegRadioButton);
    fl->addLayout(extRow);
    fl->addWidget(line(fileTab, "line"));
    auto* naming = new QGroupBox(exportText("File naming"), fileTab);
    named(naming, "groupBox_3");
    auto* nl = new QGridLayout(naming);
    nl->setHorizontalSpacing(12);
    paraNumberToolButton = new QToolButton(naming);
    named(paraNumberToolButton, "paraNumberToolButton");
    paraNumberToolButton->setText(exportText("Paragraph Number"));
    paraNumberToolButton->setCheckable(true);
    paraNumberToolButton->setChecked(true);
    sentenceTextToolButton = new QToolButton(naming);
    named(sentenceTextToolButton, "sentenceTextToolButton");
    sentenceTextToolButton->setText(exportText("Sentence Text"));
    sentenceTextToolButton->setCheckable(true);
    // The text is a placeholder until fileNamingChanged() composes the sample from the actual
    // buttons.
    exampleFilenameLabel = new QLabel(exportText("01 - The Cat Sat On The Mat.jpg"), naming);
    named(exampleFilenameLabel, "exampleFilenameLabel");
    exampleFilenameLabel->setAlignment(Qt::AlignCenter);
    prefixCheckBox = new QCheckBox(exportText("Request a prefix for each export"), naming);
    named(prefixCheckBox, "prefixCheckBox");
    nl->addWidget(paraNumberToolButton, 0, 0);
    nl->addWidget(sentenceTextToolButton, 0, 1);
    nl->addWidget(exampleFilenameLabel, 1, 0, 1, 2);
    nl->addWidget(prefixCheckBox, 2, 0, 1, 2);
    fl->addWidget(naming);
    auto* overwrite = new QGroupBox(exportText("Overwrite behaviour"), fileTab);
    named(overwrite, "groupBox_2");
    auto* ol = new QVBoxLayout(overwrite);
    overwriteRadioButton = new QRadioButton(exportText("Overwrite identically named files"), overwrite);
    named(overwriteRadioButton, "overwriteRadioButton");
    overwriteRadioButton->setChecked(true);
    eraseDirRadioButton = new QRadioButton(exportText("Erase directory before export"), overwrite);
    named(eraseDirRadioButton, "eraseDirRadioButton");
    ol->addWidget(overwriteRadioButton);
    ol->addWidget(eraseDirRadioButton);
    fl->addWidget(overwrite);
    eraseConfirmCheckBox = new QCheckBox(exportText("Ask for confirmation for overwrite/erase"), fileTab);
    named(eraseConfirmCheckBox, "eraseConfirmCheckBox");
    eraseConfirmCheckBox->setChecked(true);
    auto* confirmRow = new QHBoxLayout;
    confirmRow->addSpacing(20);
    confirmRow->addWidget(eraseConfirmCheckBox);
    fl->addLayout(confirmRow);
    fl->addStretch();
    tabWidget->addTab(fileTab, exportText("File Naming"));

    // Image
    auto* imageTab = new QWidget;
    named(imageTab, "imageTab");
    auto* il = new QVBoxLayout(imageTab);
    auto* format = new QGroupBox(exportText("Image Format"), imageTab);
    named(format, "groupBox_6");
    auto* gl = new QGridLayout(format);
    jpgFormatButton = new QRadioButton(exportText("JPG/JPEG"), format);
    named(jpgFormatButton, "jpgFormatButton");
    jpgFormatButton->setChecked(true);
    pngFormatButton = new QRadioButton(exportText("PNG (with transparency)"), format);
    named(pngFormatButton, "pngFormatButton");
    jpgQualityspinBox = new QSpinBox(format);
    named(jpgQualityspinBox, "jpgQualityspinBox");
    // The spin box forces values into this range. A quality of 0 from a file is shown as 1, and
    // the next takeOptions() stores that 1.
    jpgQualityspinBox->setRange(1, 100);
    jpgQualityspinBox->setSingleStep(10);
    imageWidthSpinBox = new QSpinBox(format);
    named(imageWidthSpinBox, "imageWidthSpinBox");
    imageWidthSpinBox->setRange(0, 99999);
    imageWidthSpinBox->setSingleStep(10);
    imageWidthSpinBox->setSuffix(exportText("px"));
    marginSpinBox = new QDoubleSpinBox(format);
    named(marginSpinBox, "marginSpinBox");
    marginSpinBox->setRange(0.0, 99.99);
    // The box also rounds to these decimals: a margin of 0.126 is shown as 0.13, and takeOptions()
    // then brings 0.13 back into m_values.
    marginSpinBox->setDecimals(2);
    marginSpinBox->setSingleStep(0.05);
    marginSpinBox->setSuffix(QStringLiteral("\""));
    gl->addWidget(jpgFormatButton, 0, 0);
    gl->addWidget(pngFormatButton, 0, 1);
    gl->addWidget(named(new QLabel(exportText("Export quality: "), format), "label"), 1, 0);
    gl->addWidget(jpgQualityspinBox, 1, 1);
    gl->addWidget(named(new QLabel(exportText("Max exported width"), format), "label_3"), 2, 0);
    gl->addWidget(imageWidthSpinBox, 2, 1);
    gl->addWidget(named(new QLabel(exportText("Margin"), format), "label_4"), 3, 0);
    gl->addWidget(marginSpinBox, 3, 1);
    auto* crop = new QGroupBox(exportText("Cropping options"), imageTab);
    named(crop, "groupBox_4");
    auto* cl = new QVBoxLayout(crop);
    // Exactly one of the two is checked once showOptions() has run, so takeOptions() needs to ask
    // only the cropping button.
    noCroppingRadioButton = new QRadioButton(exportText("Keep all images the same width"), crop);
    named(noCroppingRadioButton, "noCroppingRadioButton");
    croppingRadioButton = new QRadioButton(exportText("Crop to the length of the sentence"), crop);
    named(croppingRadioButton, "croppingRadioButton");
    cl->addWidget(noCroppingRadioButton);
    cl->addWidget(croppingRadioButton);
    il->addWidget(format);
    il->addWidget(crop);
    il->addStretch();
    tabWidget->addTab(imageTab, exportText("Image"));
    tabWidget->setCurrentIndex(0);
}

// Without a directory provider the result is a relative path, which resolves against the working
// directory. Otherwise the folder name is appended directly to the documents path with no
// separator added, so the result relies on path() ending in one.
QString ExportOptions::defaultExportFolder()
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QStringLiteral("snippets");
    return parlancore::pcl->directoryProvider()->path(WDir::UserDocuments) + QStringLiteral("snippets");
}

QString ExportOptions::formatMargin(double margin)
{
    return QString::number(margin, 'g', 6);
}

// Collects everything in a fresh Values and assigns it at the end, so a key that is absent gets
// its default here instead of keeping an earlier value. Without the core object m_values stays as
// it was.
void ExportOptions::readSettings()
{
    W_CALLSTACK("ExportOptions::readSettings");
    if (!parlancore::pcl)
        return;
    WXmlSettings& settings = parlancore::pcl->settings();
    settings.setKey(QStringLiteral("/export"));
    auto read = [&settings](const char* key) { return settings.readValue(QLatin1String(key)); };
    // An empty result counts as missing and takes the given default. Any other text is on only if
    // it is exactly "y", so "Y" or "yes" reads as off even where the default is on.
    auto flag = [&](const char* key, bool missing) {
        const QString v = read(key);
        return v.isEmpty() ? missing : v == QLatin1String("y");
    };
    Values v;
    // PNG has to be named exactly; an empty or unknown format falls back to JPEG.
    v.imageFormat = read("imageFormat") == QLatin1String("png") ? Png : Jpeg;
    const QString quality = read("quality");
    v.quality = quality.isEmpty() ? 100 : quality.toInt();
    v.extension = read("extension") == QLatin1String("jpeg") ? JpegLong : Jpg;
    const QString path = read("path");
    v.path = path.isEmpty() ? defaultExportFolder() : path;
    // A stored path shows that the options were saved before. The old flag is carried over as
    // well, because v starts fresh and a repeated read would otherwise lose it.
    v.setUp = !path.isEmpty() || m_values.setUp;
    v.paraNumberInName = flag("paraNumberInName", true);
    v.paraTextInName = flag("paraTextInName", false);
    v.overwriteBehaviour = read("overwriteBehaviour") == QLatin1String("overwrite") ? Overwrite : Erase;
    v.confirmOverwrites = flag("confirmOverwrites", true);
    v.alwaysAskPath = flag("alwaysAskPath", false);
    const QString margin = read("margin");
    v.margin = margin.isEmpty() ? 0.5 : margin.toDouble();
    const QString width = read("imageWidth");
    v.imageWidth = width.isEmpty() ? 1000 : width.toInt();
    v.cropToSentences = flag("cropToSentences", false);
    v.requestPrefix = flag("requestPrefix", false);
    v.syncOptions = flag("syncOptions", true);
    m_values = v;
}

// Stores m_values, not the widgets, so takeOptions() has to run first for edits in the form to be
// saved. The key names and value words must stay the same as in readSettings(), or the option
// falls back to its default at the next start.
void ExportOptions::writeSettings()
{
    W_CALLSTACK("ExportOptions::writeSettings");
    if (!parlancore::pcl)
        return;
    WXmlSettings& settings = parlancore::pcl->settings();
    // The key is set again here instead of relying on the one left by the last read, since the
    // settings object is reached through the core and is not owned by this dialog.
    settings.setKey(QStringLiteral("/export"));
    auto write = [&settings](const char* key, const QString& value) {
        settings.writeLocalValue(QLatin1String(key), value);
    };
    const Values& v = m_values;
    write("imageFormat", v.imageFormat == Png ? QStringLiteral("png") : QStringLiteral("jpg"));
    write("extension", v.extension == JpegLong ? QStringLiteral("jpeg") : QStringLiteral("jpg"));
    write("quality", QString::number(v.quality));
    write("path", v.path);
    write("alwaysAskPath", yesNo(v.alwaysAskPath));
    write("paraNumberInName", yesNo(v.paraNumberInName));
    write("paraTextInName", yesNo(v.paraTextInName));
    write("overwriteBehaviour", v.overwriteBehaviour == Overwrite ? QStringLiteral("overwrite") : QStringLiteral("erase"));
    write("confirmOverwrites", yesNo(v.confirmOverwrites));
    write("imageWidth", QString::number(v.imageWidth));
    write("margin", formatMargin(v.margin));
    write("cropToSentences", yesNo(v.cropToSentences));
    write("requestPrefix", yesNo(v.requestPrefix));
    write("syncOptions", yesNo(v.syncOptions));
}

// Copies m_values to the widgets and drops any edits not yet taken. Each radio pair is set on both
// sides: Qt ignores unchecking the checked button of an exclusive group, so it is the
// setChecked(true) on the partner that moves the choice.
void ExportOptions::showOptions()
{
    const Values& v = m_values;
    jpgFormatButton->setChecked(v.imageFormat != Png);
    pngFormatButton->setChecked(v.imageFormat == Png);
    jpgRadioButton->setChecked(v.extension != JpegLong);
    jpegRadioButton->setChecked(v.extension == JpegLong);
    // toggled is emitted only when the state changes. Setting the three widgets directly keeps
    // them right when the format shown is the same as before.
    const bool jpeg = jpgFormatButton->isChecked();
    extensionLabel->setEnabled(jpeg);
    jpgRadioButton->setEnabled(jpeg);
    jpegRadioButton->setEnabled(jpeg);
    jpgQualityspinBox->setValue(v.quality);
    pathLineEdit->setText(v.path);
    askDirectoryCheckBox->setChecked(v.alwaysAskPath);
    paraNumberToolButton->setChecked(v.paraNumberInName);
    sentenceTextToolButton->setChecked(v.paraTextInName);
    overwriteRadioButton->setChecked(v.overwriteBehaviour == Overwrite);
    eraseDirRadioButton->setChecked(v.overwriteBehaviour != Overwrite);
    eraseConfirmCheckBox->setChecked(v.confirmOverwrites);
    croppingRadioButton->setChecked(v.cropToSentences);
    noCroppingRadioButton->setChecked(!v.cropToSentences);
    prefixCheckBox->setChecked(v.requestPrefix);
    imageWidthSpinBox->setValue(v.imageWidth);
    marginSpinBox->setValue(v.margin);
    // setChecked() does not emit clicked, so the sample name would stay out of date without this
    // call. If both name parts are stored as off, the call also switches the paragraph number on.
    fileNamingChanged();
}

// Copies the widgets into m_values without saving anything. Fields with no line here, such as
// setUp, keep their value. The numbers arrive already limited and rounded by their spin boxes,
// while the path is taken exactly as typed.
void ExportOptions::takeOptions()
{
    Values& v = m_values;
    v.imageFormat = pngFormatButton->isChecked() ? Png : Jpeg;
    // One button is enough to ask, because the two extensions exclude each other. The choice is
    // kept for PNG too, so it is still there when the user returns to JPEG.
    v.extension = jpgRadioButton->isChecked() ? Jpg : JpegLong;
    v.quality = jpgQualityspinBox->value();
    v.imageWidth = imageWidthSpinBox->value();
    v.margin = marginSpinBox->value();
    v.path = pathLineEdit->text();
    v.alwaysAskPath = askDirectoryCheckBox->isChecked();
    v.paraNumberInName = paraNumberToolButton->isChecked();
    v.paraTextInName = sentenceTextToolButton->isChecked();
    v.requestPrefix = prefixCheckBox->isChecked();
    v.confirmOverwrites = eraseConfirmCheckBox->isChecked();
    v.cropToSentences = croppingRadioButton->isChecked();
    v.overwriteBehaviour = overwriteRadioButton->isChecked() ? Overwrite : Erase;
}

// Takes the form before writing, because writeSettings() reads only m_values. The setUp flag
// records within this object that the user has confirmed the options.
void ExportOptions::accept()
{
    W_CALLSTACK("ExportOptions::accept");
    m_values.setUp = true;
    takeOptions();
    writeSettings();
    WDialogBase::accept();
}

// Puts the last taken values back into the form, so that cancelled edits do not reappear when the
// same dialog object is shown again or slip into m_values through a later syncOptionsTo().
void ExportOptions::reject()
{
    showOptions();
    WDialogBase::reject();
}

// Starts from the path in m_values, not from text still being typed. The chosen folder goes only
// into the line edit, so it takes effect with the next takeOptions() and a cancel discards it.
// Cancelling the folder dialog gives an empty string and leaves the line as it is.
void ExportOptions::browseForExportDir()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Choose a directory to export to"),
                                                             m_values.path, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        pathLineEdit->setText(QDir::toNativeSeparators(folder));
}

// Keeps at least one of the two name parts switched on and then rebuilds the sample. It is
// connected to clicked, which setChecked() does not emit, so the corrections made here do not call
// it again.
void ExportOptions::fileNamingChanged()
{
    if (!paraNumberToolButton->isChecked() && !sentenceTextToolButton->isChecked()) {
        // Switching off the number while the text is off turns the text on, which lets the user's
        // click stand. In every other case, a direct call from showOptions() included, the number
        // is turned on.
        if (sender() == paraNumberToolButton)
            sentenceTextToolButton->setChecked(true);
        else
            paraNumberToolButton->setChecked(true);
    }
    // With the prefix, both name parts and the long JPEG extension chosen, the pieces join to
    // "prefix01 - The Cat Sat On The Mat.jpeg". The dash appears only between two parts; with the
    // text alone and PNG the result is "The Cat Sat On The Mat.png".
    QString sample;
    if (prefixCheckBox->isChecked())
        sample += QStringLiteral("prefix");
    if (paraNumberToolButton->isChecked())
        sample += QStringLiteral("01");
    if (paraNumberToolButton->isChecked() && sentenceTextToolButton->isChecked())
        sample += QStringLiteral(" - ");
    if (sentenceTextToolButton->isChecked())
        sample += QStringLiteral("The Cat Sat On The Mat");
    sample += QLatin1Char('.');
    if (!jpgFormatButton->isChecked())
        sample += QStringLiteral("png");
    else if (jpgRadioButton->isChecked())
        sample += QStringLiteral("jpg");
    else
        sample += QStringLiteral("jpeg");
    exampleFilenameLabel->setText(sample);
}

// Takes the current form first, so the file matches what the user sees, even if it was not
// accepted yet. Only format, quality, margin, width and cropping are written; path, naming and
// overwrite choices stay with the user's own settings.
void ExportOptions::syncOptionsTo(const QString& fileName)
{
    W_CALLSTACK("ExportOptions::syncOptionsTo");
    takeOptions();
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("exportinformation"));
    doc.appendChild(root);
    auto add = [&](const char* name, const QString& value) {
        QDomElement e = doc.createElement(QLatin1String(name));
        e.appendChild(doc.createTextNode(value));
        root.appendChild(e);
    };
    add("imageFormat", m_values.imageFormat == Png ? QStringLiteral("png") : QStringLiteral("jpg"));
    add("quality", QString::number(m_values.quality));
    add("margin", formatMargin(m_values.margin));
    // The element names here and in the next line are all lower case, unlike the settings keys
    // "imageWidth" and "cropToSentences". XML names are case-sensitive, so syncOptionsFrom() has
    // to use this same spelling.
    add("imagewidth", QString::number(m_values.imageWidth));
    add("croptosentences", yesNo(m_values.cropToSentences));
    QFile file(fileName);
    // Truncating removes the old content, so a shorter document leaves no remains behind it. If
    // the file cannot be opened the method returns without a message, but m_values already holds
    // the taken options.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    doc.save(out, 1);
    // Moves the text still buffered in the stream into the file while it is open.
    out.flush();
    file.close();
}

// Overlays m_values with the options found in the file. An element that is absent leaves its
// option alone, and a file that cannot be opened or parsed changes none of them. Nothing is saved
// to the settings until the dialog is accepted.
void ExportOptions::syncOptionsFrom(const QString& fileName)
{
    W_CALLSTACK("ExportOptions::syncOptionsFrom");
    QFile file(fileName);
    QDomDocument doc;
    if (file.open(QIODevice::ReadOnly) && WXmlDepthGuard::setContent(doc, &file)) {
        const QDomElement root = doc.documentElement();
        // Reports whether the element exists, not whether it has content. An empty element
        // therefore counts as present and overwrites the option.
        auto text = [&root](const char* name, QString& out) {
            const QDomElement e = root.firstChildElement(QLatin1String(name));
            if (e.isNull())
                return false;
            out = e.text();
            return true;
        };
        QString v;
        if (text("imageFormat", v))
            m_values.imageFormat = v == QLatin1String("png") ? Png : Jpeg;
        // Text that is not a number converts to 0. m_values then holds 0 while the form shows 1,
        // the lowest quality its box allows.
        if (text("quality", v))
            m_values.quality = v.toInt();
        if (text("margin", v))
            m_values.margin = v.toDouble();
        if (text("imagewidth", v))
            m_values.imageWidth = v.toInt();
        if (text("croptosentences", v))
            m_values.cropToSentences = v == QLatin1String("y");
    }
    // Runs even when the file could not be read, so the form always ends up showing m_values and
    // edits not yet taken are lost.
    showOptions();
}

#include "moc_ExportOptions.cpp"
