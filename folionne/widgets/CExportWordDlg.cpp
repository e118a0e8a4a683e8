/*
 * Exports words from a document's lookup list, with their pictures, into one of its wordlist
 * files. OnInitDialog loads the first wordlist into m_targetList and offers in m_entries the words
 * that it does not yet hold with their picture; rows of m_words and indexes of m_entries must stay
 * in step. OnAdd copies the picture into the chosen resource folder where needed and adds the
 * entry to the target and to the document's wordlist. The target is changed in memory and reaches
 * its file when another wordlist is loaded or in OnOK, guarded by m_bTargetModified.
 */
#include "CExportWordDlg.h"
#include "CAppEnvironment.h"
#include "CLocalPath.h"
#include "CMetaDataList.h"
#include "CPictureLibrary.h"
#include "CSymCoreDoc.h"
#include "CWordlists.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace {

// The preview of the word's picture, white, drawn 2 pixels in.
class PreviewFrame : public QWidget
{
public:
    explicit PreviewFrame(CExportWordDlg* dialog) : QWidget(dialog), m_dialog(dialog)
    {
        setMinimumSize(120, 120);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // No path means that no word is chosen or that the last one was deleted; the frame then
        // stays unpainted.
        if (m_dialog->m_strPreviewPath.isEmpty())
            return;
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(QRect(r.left() + 2, r.top() + 2, r.width() - 2, r.height() - 2), Qt::white);
        const int h = r.height();
        const int a = CPictureLibrary::GetPictureAspect(m_dialog->m_strPreviewPath);
        int bottom = r.top() + h - 2;
        // Aspects up to 50 use the full height less 2; larger ones make the picture shallower.
        // With h 120, an aspect of 100 gives (6000 - 100) / 100 = 59, and at 50 the formula would
        // give 118, the same as the full height, so the two cases meet. The test also keeps a zero
        // aspect out of the division.
        if (a > 50)
            bottom = r.top() + (h * 50 - 100) / a;
        CMetaDataList::DrawPictureFile(m_dialog->m_strPreviewPath, painter,
                                       QRectF(QPointF(r.left() + 2, r.top() + 2), QPointF(r.right() - 2, bottom)), 1,
                                       0xFFFFFF, m_dialog->m_crPreview);
    }

private:
    CExportWordDlg* m_dialog;
};

// Cuts a picture reference at its last star, so that references can be compared and resolved
// without what follows it.
QString withoutStar(const QString& picture)
{
    const int star = picture.lastIndexOf(QLatin1Char('*'));
    return star >= 0 ? picture.left(star) : picture;
}

// The part from the question mark on is dropped first, so a slash inside it cannot be taken for a
// separator. Either kind of slash counts, and with neither lastIndexOf gives -1 and the whole text
// is returned.
QString fileNameOf(const QString& reference)
{
    QString r = reference;
    const int q = r.indexOf(QLatin1Char('?'));
    if (q >= 0)
        r = r.left(q);
    const int slash = qMax(r.lastIndexOf(QLatin1Char('\\')), r.lastIndexOf(QLatin1Char('/')));
    return r.mid(slash + 1);
}

} // namespace

CExportWordDlg::CExportWordDlg(CSymCoreDoc* doc, QWidget* parent) : QDialog(parent), m_pDoc(doc)
{
    setWindowTitle(QStringLiteral("Exportar a Lista de palabras"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Elegir lista de palabras para exportar palabras")), 0, 0);
    m_wordlists = new QListWidget;
    grid->addWidget(m_wordlists, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Palabra para exportar")), 2, 0);
    m_words = new QListWidget;
    grid->addWidget(m_words, 3, 0, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cambiar la palabra si se necesita")), 0, 1);
    m_edit = new QLineEdit;
    grid->addWidget(m_edit, 1, 1);
    m_preview = new PreviewFrame(this);
    grid->addWidget(m_preview, 2, 1, 2, 1);
    auto* add = new QPushButton(QStringLiteral("Añadir"));
    auto* addAll = new QPushButton(QStringLiteral("Añadir todo"));
    auto* drop = new QPushButton(QStringLiteral("Borrar"));
    grid->addWidget(add, 4, 1);
    grid->addWidget(addAll, 5, 1);
    grid->addWidget(drop, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("Zona de recursos")), 7, 0);
    m_area = new QComboBox;
    grid->addWidget(m_area, 8, 0);
    grid->addWidget(new QLabel(QStringLiteral("Carpeta de Recursos ")), 7, 1);
    m_folder = new QComboBox;
    grid->addWidget(m_folder, 8, 1);
    auto* newFolder = new QPushButton(QStringLiteral("Crear nueva carpeta de Recursos"));
    grid->addWidget(newFolder, 9, 0);
    auto* close = new QPushButton(QStringLiteral("Cerrar"));
    // Enter therefore closes through OnOK, which saves, and does not add a word.
    close->setDefault(true);
    grid->addWidget(close, 9, 1);

    connect(m_words, &QListWidget::currentRowChanged, this, &CExportWordDlg::OnSelChangeWord);
    connect(m_words, &QListWidget::itemDoubleClicked, this, [this] { OnAdd(); });
    connect(m_wordlists, &QListWidget::currentRowChanged, this, &CExportWordDlg::OnSelChangeWordlist);
    connect(m_area, qOverload<int>(&QComboBox::activated), this, &CExportWordDlg::OnSelChangeArea);
    connect(m_folder, qOverload<int>(&QComboBox::activated), this, &CExportWordDlg::OnSelChangeFolder);
    connect(add, &QPushButton::clicked, this, &CExportWordDlg::OnAdd);
    connect(addAll, &QPushButton::clicked, this, &CExportWordDlg::OnAddAll);
    connect(drop, &QPushButton::clicked, this, &CExportWordDlg::OnDelete);
    connect(newFolder, &QPushButton::clicked, this, &CExportWordDlg::OnNewFolder);
    connect(close, &QPushButton::clicked, this, &CExportWordDlg::OnOK);
    // textEdited reports typing and not setText, so showing another word in OnSelChangeWord does
    // not come back through here.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& t) { m_strEditWord = t; });
    // Needs the widgets above to exist.
    OnInitDialog();
}

QString CExportWordDlg::AskFolderName()
{
    // Cancelling gives an empty string, which OnNewFolder takes as no name.
    return QInputDialog::getText(this, QStringLiteral("Nueva Carpeta"), QStringLiteral("Escriba el nombre de su carpeta:"));
}

void CExportWordDlg::ShowMessage(const QString& text)
{
    QMessageBox::information(this, windowTitle(), text);
}

QStringList CExportWordDlg::subfolders(const QString& areaPath) const
{
    QStringList names;
    QDir dir(CLocalPath::find(areaPath + QStringLiteral("\\graphics")));
    for (const QString& n : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (!n.startsWith(QLatin1Char('.')))
            names << n;
    return names;
}

void CExportWordDlg::fillFolders()
{
    m_folder->clear();
    QStringList names = subfolders(m_strAreaPath);
    names.sort();
    m_folder->addItems(names);
    m_folder->setCurrentIndex(names.isEmpty() ? -1 : 0);
    // activated is not emitted for setCurrentIndex, so the folder is set by hand. With no folders
    // value(0) gives an empty string.
    m_strFolder = names.value(0);
}

QString CExportWordDlg::pictureOf(const CWordlistEntry& entry) const
{
    return withoutStar(entry.m_strPicture);
}

void CExportWordDlg::OnInitDialog()
{
    m_entries.RemoveAll();
    // Signals are held back while the lists are filled, so the selection handlers do not run on
    // half-built data. Each way out has to unblock both lists again.
    m_wordlists->blockSignals(true);
    m_words->blockSignals(true);
    m_wordlists->clear();
    m_words->clear();
    m_wordlistPaths.clear();
    if (!m_pDoc) {
        m_wordlists->blockSignals(false);
        m_words->blockSignals(false);
        return;
    }
    for (const QString& file : m_pDoc->m_wordlistFiles) {
        const QString lower = file.toLower();
        // Paths and list rows are added together, so a row number is also the index of its path.
        m_wordlistPaths << lower;
        m_wordlists->addItem(fileNameOf(lower));
    }
    if (!m_wordlistPaths.isEmpty()) {
        m_wordlists->setCurrentRow(0);
        // Done by hand because the list's signal is blocked. Both paths are made equal and the
        // flag cleared, so LoadTargetWordlist only reads here. It has to happen before the words
        // are filtered below, as IsInTargetWordlist searches m_targetList.
        m_strTargetPath = m_strPrevTargetPath = m_wordlistPaths.first();
        m_bTargetModified = false;
        LoadTargetWordlist();
    }
    m_nArea = CAppEnvironment::GetProfileInt(QStringLiteral("Resource Values"), QStringLiteral("Resource number"), 4);
    // Only areas 3 and 4 can be chosen; another stored number falls back to 4. The combo row is
    // the area less 3, so area 4 is row 1.
    if (m_nArea != 3 && m_nArea != 4)
        m_nArea = 4;
    m_area->clear();
    for (int n : {3, 4})
        m_area->addItem(CAppEnvironment::GetPath(QStringLiteral("Resources\\ResDir") + QString::number(n),
                                                 QStringLiteral("alias"), QStringLiteral("%1").arg(n)));
    m_strAreaPath = CAppEnvironment::ResourceRoot(m_nArea);
    m_area->setCurrentIndex(m_nArea - 3);
    fillFolders();

    const CWordlist& lookup = *m_pDoc->m_pDocLookupList;
    for (int i = 0; i < lookup.Count(); ++i) {
        const CWordlistEntry& e = lookup.At(i);
        // Entries with more than three spaces are not offered: a phrase of four words separated by
        // single spaces passes, one of five does not.
        if (e.m_strWord.count(QLatin1Char(' ')) > 3)
            continue;
        const QString reference = pictureOf(e);
        bool offer = true;
        // Pictures whose reference starts with 1, 2 or 7 are used where they are and not copied,
        // so the reference itself is looked for in the target. A word whose picture file is
        // missing is offered in any case.
        if (reference.startsWith(QLatin1Char('1')) || reference.startsWith(QLatin1Char('2'))
            || reference.startsWith(QLatin1Char('7'))) {
            const QString resolved = CAppEnvironment::ResolvePicturePath(reference, 0);
            offer = !QFileInfo(resolved).isFile() || !IsInTargetWordlist(e, reference);
        } else {
            const QString source = CAppEnvironment::ResolvePicturePath(reference, 0);
            const qint64 sourceLength = CWordlists::GetFileLength(source);
            // Other pictures are copied on export, so a copy may lie in any subfolder of either
            // area. A file with the same name and length counts as that copy, and the word is held
            // back only if the target also lists it with that file. A copy alone, or the word with
            // another picture, leaves it on offer.
            for (int area : {3, 4}) {
                const QString root = CAppEnvironment::ResourceRoot(area);
                for (const QString& f : subfolders(root)) {
                    const QString candidate = root + QStringLiteral("\\graphics\\") + f + QLatin1Char('\\') + fileNameOf(reference);
                    if (CLocalPath::isFile(candidate) && CWordlists::GetFileLength(candidate) == sourceLength
                        && IsInTargetWordlist(e, candidate))
                        offer = false;
                }
            }
        }
        if (offer)
            m_entries.Add(e);
    }
    for (int i = 0; i < m_entries.Count(); ++i)
        m_words->addItem(m_entries.At(i).m_strWord);
    m_wordlists->blockSignals(false);
    m_words->blockSignals(false);
    if (m_entries.Count() > 0) {
        m_words->setCurrentRow(0);
        // Called directly as well, so the edit field and preview are filled even if row 0 was
        // already current and no signal came.
        OnSelChangeWord(0);
    }
}

void CExportWordDlg::OnSelChangeWord(int row)
{
    // The list reports row -1 when nothing is selected; the last word then stays current.
    if (row < 0 || row >= m_entries.Count())
        return;
    m_nCurWord = row;
    const CWordlistEntry& e = m_entries.At(row);
    m_strPreviewPath = CAppEnvironment::ResolvePicturePath(pictureOf(e), 0);
    m_crPreview = e.m_crColour;
    m_strEditWord = e.m_strWord;
    m_edit->setText(m_strEditWord);
    updatePreview();
}

void CExportWordDlg::updatePreview()
{
    m_preview->update();
}

// The order matters. With A open and B chosen, the previous path becomes A, the target B, and
// loading first writes a changed list to A and then reads B. Setting the previous path to B
// afterwards makes the next save go to B. The words on offer are not filtered again for the new
// wordlist.
void CExportWordDlg::OnSelChangeWordlist(int row)
{
    if (row < 0 || row >= m_wordlistPaths.size())
        return;
    m_strPrevTargetPath = m_strTargetPath;
    m_strTargetPath = m_wordlistPaths.at(row);
    LoadTargetWordlist();
    m_strPrevTargetPath = m_strTargetPath;
}

void CExportWordDlg::LoadTargetWordlist()
{
    // Must come before RemoveAll, which would discard the unsaved entries.
    if (m_bTargetModified)
        SaveTargetWordlist();
    m_targetList.RemoveAll();
    CWordlists().ReadWordlist(m_strTargetPath, m_targetList);
}

void CExportWordDlg::SaveTargetWordlist()
{
    // Writes to the previous path, not the target path: during a switch the target already names
    // the new file. At other times the two are equal.
    CWordlists().WriteWordlist(m_strPrevTargetPath, m_targetList);
    m_bTargetModified = false;
}

void CExportWordDlg::OnSelChangeArea(int row)
{
    // Row 0 is area 3 and row 1 is area 4. The folder choice goes back to the first folder of the
    // new area.
    m_nArea = row + 3;
    m_strAreaPath = CAppEnvironment::ResourceRoot(m_nArea);
    fillFolders();
}

void CExportWordDlg::OnSelChangeFolder(int row)
{
    m_strFolder = m_folder->itemText(row);
}

QString CExportWordDlg::NoAreaFolderText()
{
    return QStringLiteral("La zona de recursos elegida no tiene carpeta en este ordenador: no se puede copiar el gráfico en "
                          "ella.");
}

void CExportWordDlg::OnNewFolder()
{
    // An area without a folder of its own has no graphics folder to hold it
    // (the folder would go to the root of the disk).
    if (m_strAreaPath.isEmpty()) {
        ShowMessage(NoAreaFolderText());
        return;
    }
    const QString name = AskFolderName().trimmed();
    // A folder name, not a path: it stays in the area's graphics folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return;
    QDir().mkpath(CLocalPath::find(m_strAreaPath + QStringLiteral("\\graphics")) + QLatin1Char('/') + name);
    // Reads the folders again so that the new one is listed. The first folder in order becomes the
    // selected one, whichever was just made.
    OnSelChangeArea(m_nArea - 3);
}

// Returns the path itself if it is free, else the first free name with a letter before the
// extension: "dog.wmf" taken gives "dogA.wmf", then "dogB.wmf", up to Y. If all 25 are taken the
// result is an empty string, which the caller has to check.
QString CExportWordDlg::MakeUniqueFileName(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? path.left(dot) : path;
    const QString extension = dot >= 0 ? path.mid(dot) : QString();
    if (!CLocalPath::exists(path))
        return path;
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
        const QString candidate = base + QLatin1Char(letter) + extension;
        if (!CLocalPath::exists(candidate))
            return candidate;
    }
    return QString();
}

bool CExportWordDlg::IsInTargetWordlist(const CWordlistEntry& entry, const QString& text) const
{
    CWordlists service;
    int highest = -1, lowest = 100;
    const int found = service.FindWord(entry.m_strWord, -2, m_targetList, &highest, &lowest);
    if (found < 0)
        return false;
    const QString lower = text.toLower();
    const QString resolved = CAppEnvironment::ResolvePicturePath(text, 0).toLower();
    // Entries with the same word stand next to each other, so the walk starts at the first of them
    // and ends where the word changes. The word compared is the one in the list at found, not the
    // spelling of the entry passed in.
    for (int i = service.FindEntryIndex(found, m_targetList.At(found).m_strWord, m_targetList);
         i >= 0 && i < m_targetList.Count() && m_targetList.At(i).m_strWord == m_targetList.At(found).m_strWord; ++i) {
        const QString p = withoutStar(m_targetList.At(i).m_strPicture).toLower();
        // A wordlist may hold a short reference while the caller passes a full path, or the
        // reverse, so the stored text is compared as written and also after resolving.
        if (p == lower || p == resolved || CAppEnvironment::ResolvePicturePath(p, 0).toLower() == resolved)
            return true;
    }
    return false;
}

// A word may have several entries with different pictures. All entries of the word are checked,
// and false with nothing added means that one of them already has this picture.
bool CExportWordDlg::AddIfPictureNew(const CWordlistEntry& entry, const QString& text)
{
    CWordlists service;
    int highest = -1, lowest = 100;
    const int found = service.FindWord(entry.m_strWord, -2, m_targetList, &highest, &lowest);
    if (found >= 0) {
        for (int i = service.FindEntryIndex(found, m_targetList.At(found).m_strWord, m_targetList);
             i >= 0 && i < m_targetList.Count() && m_targetList.At(i).m_strWord == m_targetList.At(found).m_strWord; ++i)
            if (withoutStar(m_targetList.At(i).m_strPicture).toLower() == text)
                return false;
    }
    AddToWordlists(entry);
    return true;
}

void CExportWordDlg::AddToWordlists(const CWordlistEntry& entry)
{
    CWordlists service;
    // The entry goes into the target list in memory and into the document's own wordlist, so the
    // two stay alike without waiting for the file to be written.
    service.AddEntry(m_targetList, entry, true, true);
    if (m_pDoc)
        service.AddEntry(*m_pDoc->m_pWordlist, entry, true, true);
}

void CExportWordDlg::OnAdd()
{
    if (m_nCurWord < 0 || m_nCurWord >= m_entries.Count() || !m_pDoc)
        return;
    m_strEditWord = m_edit->text();
    // Works on a copy: the edited word and the new picture path go to the wordlists, while the
    // entry on offer stays as it was if the export stops early.
    CWordlistEntry copy = m_entries.At(m_nCurWord);
    copy.m_strWord = m_strEditWord.trimmed().toLower();
    const QString p = pictureOf(copy);
    // The same division as in OnInitDialog: these pictures keep their reference and no file is
    // copied.
    if (p.startsWith(QLatin1Char('1')) || p.startsWith(QLatin1Char('2')) || p.startsWith(QLatin1Char('7'))) {
        if (CLocalPath::isFile(CAppEnvironment::ResolvePicturePath(p, 0)))
            AddIfPictureNew(copy, p);
        else
            ShowMessage(QStringLiteral("El gráfico para esta palabra es una imagen suministrada comercialmente, que no "
                                       "está en su PC.   "));
    } else {
        if (m_strAreaPath.isEmpty()) {
            ShowMessage(NoAreaFolderText());
            return;
        }
        const QString folder = CLocalPath::find(m_strAreaPath + QStringLiteral("\\graphics\\") + m_strFolder);
        QString target = folder + QLatin1Char('/') + fileNameOf(p);
        const QString source = CAppEnvironment::ResolvePicturePath(p, 0);
        bool exists = QFileInfo(target).isFile();
        // An equal name with an equal length is taken to be the same picture and used again. With
        // a different length it is another picture, so the copy gets a free name, for instance
        // "dogA.wmf" beside "dog.wmf".
        if (exists && CWordlists::GetFileLength(target) != CWordlists::GetFileLength(source)) {
            target = MakeUniqueFileName(target);
            exists = false;
        }
        if (!target.isEmpty()) {
            const QString relative = CAppEnvironment::MakeResourceRelativePath(
                QDir::toNativeSeparators(target).replace(QLatin1Char('/'), QLatin1Char('\\')));
            // A path inside area 3 or 4 is stored in its short form starting with that number;
            // otherwise the full path is stored in lower case.
            copy.m_strPicture = relative.startsWith(QLatin1Char('3')) || relative.startsWith(QLatin1Char('4'))
                                    ? relative
                                    : target.toLower();
            // Only a picture that was copied whole is given to the
            // wordlists; a failed copy leaves the word on offer.
            // A new area's graphics folder is made with its first picture.
            if (exists) {
                // A file that was already there may already be listed with this word, so the
                // picture is checked first. A fresh copy below is added without that check.
                AddIfPictureNew(copy, copy.m_strPicture.toLower());
            } else if (QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(source, target)) {
                AddToWordlists(copy);
            } else {
                ShowMessage(CWordlists::CannotOpenText());
                return;
            }
        }
    }
    // Returning earlier keeps the word on offer; coming this far takes it off, also when its
    // picture was already listed.
    m_entries.RemoveAt(m_nCurWord);
    // takeItem moves the current row, and its signal would change m_nCurWord in the middle of the
    // removal. takeItem also hands the item over, hence the delete.
    m_words->blockSignals(true);
    delete m_words->takeItem(m_nCurWord);
    m_words->blockSignals(false);
    if (m_entries.Count() == 0) {
        m_nCurWord = -1;
        m_words->setCurrentRow(-1);
    } else {
        // The next word moves into the freed row. After removing row 4 of five words, four are
        // left and min(4, 3) selects the new last row.
        m_nCurWord = qMin(m_nCurWord, m_entries.Count() - 1);
        m_words->setCurrentRow(m_nCurWord);
        // The row number may be unchanged although another word now stands there, in which case
        // the list sends no signal.
        OnSelChangeWord(m_nCurWord);
    }
    m_bTargetModified = true;
}

void CExportWordDlg::OnAddAll()
{
    // The count is taken once, because OnAdd shortens the list. It also bounds the loop when a
    // failed copy leaves row 0 where it is.
    const int rows = m_words->count();
    for (int i = 0; i < rows && m_entries.Count() > 0; ++i) {
        // Row 0 each time, since a word that was added is gone and the next has moved up.
        m_words->setCurrentRow(0);
        OnSelChangeWord(0);
        OnAdd();
    }
}

void CExportWordDlg::OnDelete()
{
    if (m_nCurWord < 0 || m_nCurWord >= m_entries.Count() || !m_pDoc)
        return;
    // A copy and not a reference, as the entry is removed from m_entries below but is still needed
    // to search the wordlists.
    const CWordlistEntry dropped = m_entries.At(m_nCurWord);
    CWordlist& lookup = *m_pDoc->m_pDocLookupList;
    // Only the first identical entry leaves the lookup list; an equal second one would stay.
    for (int i = 0; i < lookup.Count(); ++i) {
        if (CWordlistEntry::IsSame(lookup.At(i), dropped)) {
            lookup.RemoveAt(i);
            break;
        }
    }
    m_entries.RemoveAt(m_nCurWord);
    m_words->blockSignals(true);
    delete m_words->takeItem(m_nCurWord);
    // Nothing is selected afterwards, and m_nCurWord at -1 makes OnAdd and OnDelete do nothing
    // until a word is chosen.
    m_words->setCurrentRow(-1);
    m_words->blockSignals(false);
    m_nCurWord = -1;
    CWordlists service;
    // The word also leaves both of the document's wordlists. The target wordlist and the picture
    // files are not touched.
    for (CWordlist* list : {m_pDoc->m_pDocWordlist.get(), m_pDoc->m_pWordlist.get()}) {
        int first = -1, last = -1, insertAt = -1;
        if (list->IsEmpty())
            continue;
        service.LocateWord(*list, dropped, &first, &last, &insertAt);
        // Goes backwards so that removing an entry does not shift those still to be checked.
        // Within the word's range only equivalent entries go, and a first of -1, for a word not
        // found, skips the loop.
        for (int i = last; first >= 0 && i >= first; --i)
            if (service.IsEquivalentEntry(i, dropped, *list, true))
                list->RemoveAt(i);
    }
    // With an empty path PreviewFrame paints nothing, so the deleted word's picture disappears.
    m_strPreviewPath.clear();
    updatePreview();
}

void CExportWordDlg::OnOK()
{
    // After the last change nothing else has written the target, so this is where it reaches its
    // file. The chosen area is stored too and is the one selected at the next opening.
    if (m_bTargetModified)
        SaveTargetWordlist();
    CAppEnvironment::WriteProfileInt(QStringLiteral("Resource Values"), QStringLiteral("Resource number"), m_nArea);
    accept();
}

#include "moc_CExportWordDlg.cpp"
