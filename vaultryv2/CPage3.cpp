/*
 * Lets the user copy picture or sound files into a folder of resource drawer 3 or 4, and add new
 * folders to those drawers. One list holds both drawers, each as a heading row with its folders
 * beneath, and the row numbers of the two headings tell the other methods which drawer a row
 * belongs to. FillDrawerList rebuilds the list and those row numbers together, so it runs after a
 * change of kind and after a folder is made. Copying needs a folder row selected, while making a
 * folder needs a heading row.
 */
#include "CPage3.h"
#include "CPicturePaths.h"
#include "CVaultryPrompts.h"
#include "CVaultrySettings.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Builds a wrapping label without a parent; the layout it is added to gives it one. The literals
// carry accented letters, hence the UTF-8 conversion.
QLabel* text(const char* t)
{
    auto* l = new QLabel(QString::fromUtf8(t));
    l->setWordWrap(true);
    return l;
}

} // namespace

// Builds the controls from top to bottom and connects them. FillDrawerList comes last because it
// uses the list and the new folder button, which must both exist by then.
CPage3::CPage3(CVaultryState&, CVaultryPrompts& prompts, QWidget* parent)
    : QWidget(parent)
    , m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Copiar Archivos en Cajones de Recursos"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(text("Copia de archivos en carpetas de sus cajones de recursos - números 3 y 4. Siga las "
                           "instrucciones 1, 2 y 3"),
                      0, 0, 1, 2);
    layout->addWidget(text("Seleccione si está copiando archivos de gráficos o de sonido."), 1, 0, 1, 2);
    auto* kinds = new QButtonGroup(this);
    m_kinds[0] = new QRadioButton(QStringLiteral("Gráficos"));
    m_kinds[1] = new QRadioButton(QStringLiteral("Sonido"));
    for (int k = 0; k < 2; ++k) {
        m_kinds[k]->setObjectName(k ? QStringLiteral("copySounds") : QStringLiteral("copyGraphics"));
        // The button id doubles as the kind: 0 for graphics, 1 for sound, which the idClicked
        // handler turns into the flag for SetSounds.
        kinds->addButton(m_kinds[k], k);
        layout->addWidget(m_kinds[k], 2, k);
    }
    m_kinds[0]->setChecked(true);
    connect(kinds, &QButtonGroup::idClicked, this, [this](int k) { SetSounds(k == 1); });
    layout->addWidget(text("2. Seleccione la carpeta en la que quiere copiar los archivos"), 3, 0, 1, 2);
    layout->addWidget(text("Nombre del Cajón de Recursos "), 4, 0);
    layout->addWidget(text("Ruta de Acceso del Cajón de Recursos y las carpetas en cada uno de ellos"), 4, 1);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("drawerList"));
    layout->addWidget(m_list, 5, 0, 1, 2);
    layout->addWidget(text("3. Haga clic en el botón inferior para buscar los archivos que quiere copiar. Puede "
                           "seleccionar uno, varios o todos los archivos de un directorio. "),
                      6, 0, 1, 2);
    auto* copy = new QPushButton(QStringLiteral("Seleccione los archivos que quiere copiar"));
    copy->setObjectName(QStringLiteral("copyFiles"));
    copy->setAutoDefault(false);
    layout->addWidget(copy, 7, 0, 1, 2);
    layout->addWidget(text("OBSERVACIONES:"), 8, 0, 1, 2);
    layout->addWidget(text("(i) Para seleccionar más de una imagen mantenga presionada la tecla CONTROL (Ctrl) "
                           "mientras hace clic en las que desea."),
                      9, 0, 1, 2);
    layout->addWidget(text("(ii) Para seleccionar una serie continua haga clic en el primer gráfico que desea. "
                           "Luego mantenga presionada la tecla MAYÚSCULAS y haga clic en el último de la serie."),
                      10, 0, 1, 2);
    auto* group = new QGroupBox(QStringLiteral("Para hacer una carpeta nueva"));
    auto* g = new QGridLayout(group);
    g->addWidget(text("(a) Seleccione uno de los dos Cajones de Recursos "), 0, 0, 1, 2);
    g->addWidget(text("(b) Escriba el nombre de la carpeta en la casilla de edición que está más abajo"), 1, 0, 1, 2);
    g->addWidget(text("(c) Haga clic en el botón 'Hacer Carpeta Nueva'"), 2, 0, 1, 2);
    g->addWidget(text("Nombre de la Carpeta Nueva "), 3, 0);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("newFolderName"));
    g->addWidget(m_name, 3, 1);
    m_makeFolder = new QPushButton(QStringLiteral("Hacer Carpeta Nueva"));
    m_makeFolder->setObjectName(QStringLiteral("makeFolder"));
    m_makeFolder->setAutoDefault(false);
    m_makeFolder->setEnabled(false);
    g->addWidget(m_makeFolder, 4, 0, 1, 2);
    layout->addWidget(group, 11, 0, 1, 2);
    connect(copy, &QPushButton::clicked, this, &CPage3::CopyFiles);
    connect(m_makeFolder, &QPushButton::clicked, this, &CPage3::MakeFolder);
    // A new folder can only go directly into a drawer, so the button is enabled on the two heading
    // rows alone. Row -1 means no selection.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_makeFolder->setEnabled(row >= 0 && (row == m_drawer3Row || row == m_drawer4Row));
    });
    FillDrawerList();
}

QString CPage3::kindFolder(int drawer) const
{
    return CVaultrySettings::DrawerFolder(drawer) + (m_sounds ? QStringLiteral("/sounds") : QStringLiteral("/graphics"));
}

// Rows follow the order heading 3, its folders, heading 4, its folders. If drawer 3 shows two
// folders, the headings are rows 0 and 3, and drawer 4's folders start at row 4.
void CPage3::FillDrawerList()
{
    const int current = m_list->currentRow();
    // Clearing and refilling would otherwise fire currentRowChanged while the heading rows are
    // half updated. The button's state is therefore set by hand at the end.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int n : {3, 4}) {
        (n == 3 ? m_drawer3Row : m_drawer4Row) = m_list->count();
        m_list->addItem(QString::number(n) + QStringLiteral(". ") + CVaultrySettings::DrawerAlias(n)
                        + QLatin1Char('\t') + CVaultrySettings::DrawerFolder(n));
        const QString folder = CPicturePaths::MatchOnDisk(kindFolder(n));
        // With no drawer folder set, kindFolder yields only "/graphics" or "/sounds", a path at
        // the file system's root, so nothing is listed for that drawer.
        const QStringList dirs = CVaultrySettings::DrawerFolder(n).isEmpty()
            ? QStringList()
            : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& d : dirs)
            if (!d.startsWith(QLatin1Char('.')))
                m_list->addItem(QLatin1Char('\t') + d);
    }
    // The selection is kept by row number, not by folder name. If row 6 was current and only 5
    // rows remain, the selection is cleared.
    m_list->setCurrentRow(current < m_list->count() ? current : -1);
    m_makeFolder->setEnabled(m_list->currentRow() >= 0
                             && (m_list->currentRow() == m_drawer3Row || m_list->currentRow() == m_drawer4Row));
}

void CPage3::SetSounds(bool sounds)
{
    m_sounds = sounds;
    // Checking a button from code doesn't emit idClicked, so this keeps the buttons in step for
    // other callers without calling back into SetSounds.
    m_kinds[sounds ? 1 : 0]->setChecked(true);
    FillDrawerList();
}

// Meant for folder rows: those below heading 4 belong to drawer 4, those above it to drawer 3.
// Heading 4 itself would give 3, so CopyFiles turns headings away first and MakeFolder does its
// own test.
int CPage3::currentDrawer() const
{
    return m_list->currentRow() > m_drawer4Row ? 4 : 3;
}

void CPage3::CopyFiles()
{
    const int row = m_list->currentRow();
    if (row < 0 || row == m_drawer3Row || row == m_drawer4Row) {
        m_prompts.Tell(this, QStringLiteral("Por favor, resalte la carpeta en la que quiere copiar los gráficos."));
        return;
    }
    const QString first = CVaultrySettings::ReadUserSetting(QStringLiteral("Application"),
                                                            QStringLiteral("Copy Folder Path"), QDir::homePath());
    const QStringList files = m_prompts.OpenFiles(
        this, first,
        m_sounds ? QStringLiteral("Sound files *.wav (*.wav *.WAV)")
                 : QStringLiteral("All graphic files (*.bmp *.wmf *.jpg *.png *.gif *.tif *.emf *.svg *.BMP *.WMF "
                                  "*.JPG *.PNG *.GIF *.TIF *.EMF *.SVG)"));
    if (files.isEmpty())
        return;
    // Folder rows are indented with a tab that isn't part of the name, so it is stripped before
    // the path is built.
    QString inside = m_list->item(row)->text();
    while (inside.startsWith(QLatin1Char('\t')))
        inside.remove(0, 1);
    const QString destination = CPicturePaths::MatchOnDisk(kindFolder(currentDrawer())) + QLatin1Char('/') + inside;
    QStringList failed;
    for (const QString& file : files) {
        // A file picked from the destination folder itself is skipped and not reported as failed.
        const QString target = destination + QLatin1Char('/') + QFileInfo(file).fileName();
        // A file of the same name is replaced.
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
            continue;
        // The copy goes to a ".part" file first, so an existing target is removed only once the
        // new data is completely written. QFile's copy and rename both refuse to overwrite, which
        // is why a leftover ".part" and the old target are each removed beforehand. A failure at
        // any step drops the partial file and notes the name, and the loop goes on with the next
        // file.
        const QString partial = target + QStringLiteral(".part");
        QFile::remove(partial);
        if (!QFile::copy(file, partial) || (QFile::exists(target) && !QFile::remove(target))
            || !QFile::rename(partial, target)) {
            QFile::remove(partial);
            failed << QFileInfo(file).fileName();
        }
    }
    if (!failed.isEmpty())
        m_prompts.Tell(this, QStringLiteral("No se pudieron copiar estos archivos: ") + failed.join(QStringLiteral(", ")));
}

void CPage3::MakeFolder()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_prompts.Tell(this, QStringLiteral("Por favor, ingrese un nombre para la carpeta nueva"));
        return;
    }
    // The same string serves as the test and as the list shown to the user in the message.
    static const QString invalid = QStringLiteral("\\/:*?<>|");
    for (QChar c : name)
        if (invalid.contains(c)) {
            m_prompts.Tell(this, QStringLiteral("Escribió un carácter no válido. ") + invalid);
            return;
        }
    // The button is enabled only on a heading row, so any row other than heading 4 means drawer 3.
    const int drawer = m_list->currentRow() == m_drawer4Row ? 4 : 3;
    // mkdir creates just the last level, so the drawer's graphics or sounds folder must already
    // exist. The new row appears below its heading, so the refill leaves that heading selected.
    QDir().mkdir(CPicturePaths::MatchOnDisk(kindFolder(drawer)) + QLatin1Char('/') + name);
    FillDrawerList();
}

#include "moc_CPage3.cpp"
