// The .fnk archive of the page document: the document record, the carried
// picture files and the rotated-frame pictures.
#include "CAppEnvironment.h"
#include "CArchive.h"
#include "CFrame.h"
#include "CGeneralFunctions.h"
#include "CGraphic.h"
#include "CGuide.h"
#include "CInstructions.h"
#include "CLine.h"
#include "CLocalPath.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

// The model classes the archive creates by name.
struct Registration {
    Registration()
    {
        // The archive writes and reads objects by these class names, so a name has to stay as it
        // is once documents have been saved with it, and a new model class needs a line here
        // before it can be read back.
        CArchive::RegisterClass("CFrame", [] { return new CFrame; });
        CArchive::RegisterClass("CParagraph", [] { return new CParagraph; });
        CArchive::RegisterClass("CPicsWord", [] { return new CPicsWord; });
        CArchive::RegisterClass("CText", [] { return new CText; });
        CArchive::RegisterClass("CGraphic", [] { return new CGraphic; });
        CArchive::RegisterClass("CInstructions", [] { return new CInstructions; });
        CArchive::RegisterClass("CLine", [] { return new CLine; });
        CArchive::RegisterClass("CSubDocument", [] { return new CSubDocument; });
        CArchive::RegisterClass("CGuide", [] { return new CGuide; });
    }
};

void registerClasses()
{
    // A local static is built on the first call and not again, so ToBytes and Serialize can both
    // call this without registering the classes twice.
    static Registration once;
}

// The number after "ref" up to the first "\"; -1 when there is none.
int refNumber(const QString& name)
{
    // For "ref12\dog.png" the backslash is at 5, so the two characters from position 3 give 12.
    // Without a backslash the whole rest has to be a number; "ref\dog.png" leaves an empty string,
    // which does not convert, and gives -1.
    if (!name.startsWith(QLatin1String("ref"), Qt::CaseInsensitive))
        return -1;
    const int slash = name.indexOf(QLatin1Char('\\'));
    bool ok = false;
    const int n = name.mid(3, slash < 0 ? -1 : slash - 3).toInt(&ok);
    return ok ? n : -1;
}

// Keeps the backslash, so the result can be put straight behind a new "ref" number: "ref2\dog.png"
// gives "\dog.png". A name without a backslash gives an empty string.
QString fromFirstBackslash(const QString& name)
{
    const int slash = name.indexOf(QLatin1Char('\\'));
    return slash < 0 ? QString() : name.mid(slash);
}

// The file name part of a source path, with a "\" in front: "\dog.png".
QString storedTail(const QString& path)
{
    // Source paths may use either separator, or both, so the later of the two marks where the file
    // name begins.
    const int slash = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? path : QLatin1Char('\\') + path.mid(slash + 1);
}

const QRegularExpression& rotatedName()
{
    // At most nine digits, so the captured number and the one after it both fit an int. No
    // separator can match, which keeps such a name inside the rotated folder.
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,9})rotated\\.png$"));
    return re;
}

// Serves both directions, so the order of the fields when storing and when loading has to be
// changed together.
void fontEntry(CArchive& ar, CFontEntry& e)
{
    ar.Int(e.m_crColour);
    ar.Int(e.m_bShadow);
    ar.Int(e.m_logFont.lfHeight);
    ar.Int(e.m_logFont.lfWeight);
    if (ar.IsStoring()) {
        ar.WriteByte(e.m_logFont.lfUnderline);
        // Italic and character set share one byte, four bits each. Italic 1 and character set 2
        // give 1 + 32 = 0x21, which the load splits again into 0x21 & 0x0F = 1 and 0x21 >> 4 = 2.
        ar.WriteByte(quint8((e.m_logFont.lfItalic + 16 * e.m_logFont.lfCharSet) & 0xFF));
        ar.WriteString(e.m_logFont.lfFaceName);
        return;
    }
    e.m_logFont.lfUnderline = ar.ReadByte();
    const quint8 packed = ar.ReadByte();
    e.m_logFont.lfItalic = packed & 0x0F;
    e.m_logFont.lfCharSet = packed >> 4;
    const QString face = ar.ReadString();
    // A Windows LOGFONT has room for 32 characters with the closing null, so a name of 32 or more
    // cannot be a real face name and is dropped. The fields after it are not in the record and get
    // fixed values.
    e.m_logFont.lfFaceName = face.size() < 32 ? face : QString();
    e.m_logFont.lfWidth = e.m_logFont.lfEscapement = e.m_logFont.lfOrientation = 0;
    e.m_logFont.lfStrikeOut = e.m_logFont.lfQuality = e.m_logFont.lfPitchAndFamily = 0;
    e.m_logFont.lfOutPrecision = 7;
    e.m_logFont.lfClipPrecision = 0x20;
}

} // namespace

void CSymCoreDoc::BuildFontTable()
{
    // Rebuilt from the frames at each store, so the table written matches the styles in use then,
    // and entries added by hand do not last.
    m_fontTable.clear();
    if (m_pMainSubDoc)
        m_pMainSubDoc->CollectStyles(m_fontTable);
}

// The first record that matches by source path, stored name or old name wins. The pointer leads
// into the list passed in, so it must not be kept across a change to that list.
const CEmbeddedFile* CSymCoreDoc::FindEmbeddedFile(const QList<CEmbeddedFile>& list, const QString& p) const
{
    for (const CEmbeddedFile& e : list) {
        if (e.m_strSourcePath.compare(p, Qt::CaseInsensitive) == 0 || e.m_strStoredName.compare(p, Qt::CaseInsensitive) == 0
            || e.m_strOldName.compare(p, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

// Returns the reference to write for a picture and, as it goes, registers the picture in
// m_newEmbeddedFiles when its bytes must travel along. References beginning with 1, 2 or 7 stay as
// they are and are not carried; those beginning with 3, 4 or 6 are first resolved to a path and
// then treated like other files.
QString CSymCoreDoc::MakeStoredPicturePath(const QString& reference, CPicsWord* word)
{
    QString p = reference;
    if (p.startsWith(QLatin1Char('2')) || p.startsWith(QLatin1Char('7')) || p.startsWith(QLatin1Char('1')))
        return p;
    if (p.startsWith(QLatin1Char('3')) || p.startsWith(QLatin1Char('4')) || p.startsWith(QLatin1Char('6'))) {
        p = CAppEnvironment::ResolvePicturePath(p, 0);
        if (word && !word->Graphics().isEmpty()) {
            QList<CWordlists::Picture> pictures;
            for (const CGraphic* g : word->Graphics())
                pictures.append({g->m_strPath, g->m_nPosition, g->m_crColour});
            // m_pDocWordlist is dereferenced here and in serializeStore, so it has to exist before
            // a store, whereas the other two lists are handed over as plain pointers.
            CWordlists service;
            service.RememberWordPictures(word->GetText(), pictures, false, m_pWordlist.get(), m_pDocLookupList.get(),
                                         *m_pDocWordlist);
        }
    }
    const QString file = p.startsWith(QLatin1String("ref"), Qt::CaseInsensitive)
                             ? CAppEnvironment::ResolvePicturePath(p, 0)
                             : CLocalPath::find(p);
    // A picture that is not there keeps its reference as given.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return reference;
    // With the flag set nothing is registered, so the count written for carried files stays at 0
    // and agrees with the records serializeStore leaves out.
    if (m_bSkipEmbedded)
        return reference;
    // The first list holds what was read with the document, the second what this save has already
    // numbered. A picture used again gets the name from its first use, so its bytes are stored
    // once.
    const CEmbeddedFile* carried = FindEmbeddedFile(m_embeddedFiles, p);
    const CEmbeddedFile* registered = FindEmbeddedFile(m_newEmbeddedFiles, p);
    if (registered)
        return registered->m_strStoredName;
    CEmbeddedFile record;
    if (!carried) {
        // A "ref" name that matches no carried record has no bytes to register, so it goes back
        // unchanged.
        if (p.startsWith(QLatin1String("ref"), Qt::CaseInsensitive))
            return p;
        // Only pictures the person placed, or pictures of their own picture
        // folders, travel with the document: a reference read from a file
        // cannot make a save carry any other file of this machine.
        if (!carriable(file) || m_unreadable.contains(file))
            return reference;
        record.m_strSourcePath = p;
        record.m_nLength = -1;
        record.m_nOffset = -1;
    } else {
        // A picture read with the document keeps its original source path, and its length and
        // offset point to the bytes in the store file, so the source file need not exist on this
        // machine. The old name lets a later use of the same reference find this record.
        record.m_strSourcePath = carried->m_strSourcePath;
        record.m_nLength = carried->m_nLength;
        record.m_nOffset = carried->m_nOffset;
        record.m_strOldName = carried->m_strStoredName;
    }
    // With two pictures registered, "C:\pics\dog.png" becomes "ref2\dog.png". The counter and the
    // list start empty together and grow together, so the number is also the record's position;
    // CarriedPictureFile depends on that.
    record.m_strStoredName = QStringLiteral("ref") + QString::number(m_nEmbeddedCount) + storedTail(p);
    ++m_nEmbeddedCount;
    m_newEmbeddedFiles.append(record);
    return record.m_strStoredName;
}

// A null array means the bytes could not be had, which ToBytes tests for. Length -1 sends the read
// to the source file; otherwise the bytes are taken from the store file at the recorded offset,
// and a short read counts as a failure.
QByteArray CSymCoreDoc::carriedBytes(const CEmbeddedFile& record) const
{
    if (record.m_nLength == -1) {
        QFile f(CLocalPath::find(record.m_strSourcePath));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }
    QFile store(m_strRef0Store);
    if (!store.open(QIODevice::ReadOnly) || !store.seek(record.m_nOffset))
        return QByteArray();
    const QByteArray bytes = store.read(record.m_nLength);
    return bytes.size() == record.m_nLength ? bytes : QByteArray();
}

QString CSymCoreDoc::CarriedPictureFile(const QString& reference)
{
    if (m_strEmbedFolder.isEmpty() || m_strRef0Store.isEmpty())
        return QString();
    // A reference without a usable number is taken as picture 0. The extension is the last three
    // characters, so "ref2\dog.PNG" is unpacked as "ref2.png"; if one of the three is not a letter
    // or digit, "bin" is used, so no separator reaches the file name.
    const int n = qMax(0, refNumber(reference));
    QString extension = reference.right(3).toLower();
    if (std::any_of(extension.cbegin(), extension.cend(), [](QChar c) { return !c.isLetterOrNumber(); }))
        extension = QStringLiteral("bin");
    // Each carried picture is unpacked under a name of its own, and only a
    // picture that was unpacked is handed out.
    const QString target = m_strEmbedFolder + QStringLiteral("/ref") + QString::number(n) + QLatin1Char('.') + extension;
    if (QFileInfo(target).isFile())
        return target;
    QFile store(m_strRef0Store);
    if (!store.open(QIODevice::ReadOnly))
        return QString();
    // The store is a run of records, each a four-byte little-endian length followed by that many
    // bytes, so reaching picture n means stepping over n records. With lengths 10 and 20 in front,
    // picture 2 begins at 14 + 24 = 38.
    for (int i = 0; i < n; ++i) {
        quint32 length = 0;
        if (store.read(reinterpret_cast<char*>(&length), 4) != 4 || !store.seek(store.pos() + qint64(qFromLittleEndian(length))))
            return QString();
        // A seek can go beyond the end of a file without failing, so a damaged length is caught by
        // comparing the position with the size.
        if (store.pos() > store.size())
            return QString();
    }
    quint32 length = 0;
    if (store.read(reinterpret_cast<char*>(&length), 4) != 4)
        return QString();
    length = qFromLittleEndian(length);
    const QByteArray bytes = store.read(length);
    if (bytes.size() != qint64(length))
        return QString();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        // A partly written file must not stay behind, since the next call would find it by name
        // and hand it out as complete.
        out.remove();
        return QString();
    }
    return target;
}

QStringList CSymCoreDoc::listRotatedPictures() const
{
    QStringList names;
    // The name test is the same one serializeLoad applies, so other files lying in the folder are
    // neither counted nor stored.
    for (const QString& name : CGeneralFunctions::FillPictureList(m_strRotatedFolder, true)) {
        if (rotatedName().match(name).hasMatch())
            names << name;
    }
    return names;
}

QByteArray CSymCoreDoc::ToBytes()
{
    registerClasses();
    const QStringList rotated = listRotatedPictures();
    // The counts of carried files are written before their records, so a
    // picture whose bytes cannot be read must be known before the record
    // is written: a save that meets one is made again without it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        CArchive ar;
        ar.SetDocument(this);
        QList<QByteArray> bytes;
        serializeStore(ar, rotated, &bytes);
        bool retry = false;
        for (int i = 0; i < m_newEmbeddedFiles.size(); ++i) {
            if (bytes.at(i).isNull()) {
                m_unreadable.insert(CLocalPath::find(m_newEmbeddedFiles.at(i).m_strSourcePath));
                retry = true;
            }
        }
        if (!retry || attempt == 2)
            return ar.Buffer();
    }
    return QByteArray();
}

void CSymCoreDoc::Serialize(CArchive& ar)
{
    registerClasses();
    if (ar.IsStoring()) {
        // With no list to collect the bytes there is a single pass: an unreadable picture is
        // stored with length 0 instead of starting the save again.
        serializeStore(ar, listRotatedPictures(), nullptr);
        return;
    }
    serializeLoad(ar);
}

void CSymCoreDoc::serializeStore(CArchive& ar, const QStringList& rotated, QList<QByteArray>* carried)
{
    // MakeStoredPicturePath numbers pictures from this list and counter, so both must be reset
    // before anything is written, or a repeated pass would go on from the numbers of the last one.
    m_newEmbeddedFiles.clear();
    m_nEmbeddedCount = 0;
    BuildFontTable();
    // Width sits in the low 16 bits and height above it: 11880 by 16310 gives 16310 * 65536 +
    // 11880 = 1068904040. The unsigned sum avoids signed overflow for large heights. The number as
    // read is reused when the size is unchanged, since the load replaces a zero height with one
    // taken from the paper.
    const qint32 layout = m_nLayoutWidth == m_nLayoutWidthAsRead && m_nLayoutHeight == m_nLayoutHeightAsRead
                              ? m_nLayoutAsRead
                              : qint32(quint32(m_nLayoutWidth) + 65536u * quint32(m_nLayoutHeight));
    // The order of these values is the file format. serializeLoad reads them in the same order,
    // taking the first fifteen through a pointer array and the rest one by one.
    const int head[] = {m_nLeftMargin,   m_nTopMargin,    m_nRightMargin,      m_nBottomMargin,   m_nMinMargin,
                        m_nPrnTopOffset, m_nPrnRightOffset, m_nPrnBottomOffset, m_nPrintableWidth, m_nPrintableHeight,
                        m_nPaperWidth,   m_nPaperHeight,  m_nDocHeight,        m_nContentWidth,   m_nPageHeight,
                        layout,          m_nPaperSize,    m_nOrientation,      m_nPageCount,      m_nDocValue1,
                        m_nPageNumberOffset, m_nNextMasterId};
    for (int v : head)
        ar.WriteInt(v);
    ar.Double(m_dPaperWidthInches);
    ar.Double(m_dPaperHeightInches);
    ar.WriteInt(qint32(m_fontTable.size()));
    for (CFontEntry& e : m_fontTable)
        fontEntry(ar, e);
    if (!m_pMainSubDoc) {
        m_pMainSubDoc = new CSubDocument;
        m_pMainSubDoc->SetDocument(this);
    }
    m_pMainSubDoc->Serialize(ar);
    ar.WriteInt(qint32(m_guides.size()));
    for (CGuide* g : m_guides)
        g->Serialize(ar);
    // A first count only, because the wordlist entries below can still register pictures. The full
    // count follows them, and the load takes the larger: 2 here and 3 there means three records.
    ar.WriteInt(m_bSkipEmbedded ? 0 : qint32(m_newEmbeddedFiles.size()));
    ar.WriteInt(qint32(rotated.size()));
    ar.WriteInt(m_bTextOnTop);
    ar.WriteInt(m_bShowPlurals);
    ar.WriteInt(m_bShowTense);
    ar.WriteInt(qint32(m_pDocWordlist->Count()));
    for (int i = 0; i < m_pDocWordlist->Count(); ++i) {
        // Works on a copy, so the entry in memory keeps its picture reference and only the line
        // written carries the new number.
        CWordlistEntry e = m_pDocWordlist->At(i);
        QString picture = e.m_strPicture;
        // Drops everything from the last "*" and then everything up to "?". Where the shared
        // folder form changes nothing, "C:\pics\dog.png?ref0\dog.png*5" becomes "ref0\dog.png",
        // which can be found among the carried files.
        const int star = picture.lastIndexOf(QLatin1Char('*'));
        if (star >= 0)
            picture = picture.left(star);
        picture = CAppEnvironment::ToSharedFolderForm(picture);
        const int q = picture.indexOf(QLatin1Char('?'));
        if (q >= 0)
            picture = picture.mid(q + 1);
        e.m_strPicture = picture.isEmpty() ? picture : MakeStoredPicturePath(picture, nullptr);
        ar.WriteString(e.FormatLine());
    }
    ar.WriteInt(qint32(m_newEmbeddedFiles.size()));
    ar.WriteInt(m_nDocValue6);
    ar.WriteInt(m_nDocValue5);
    ar.WriteInt(m_nDocValue7);
    ar.WriteInt(m_bColourPictures);
    // The program's current skin tone is written, not m_nSkinTone, which holds the value last
    // read.
    ar.WriteInt(CAppContext::app().skinTone);
    ar.WriteInt(0);
    ar.WriteInt(m_bShowGuides);
    // Elements 2 to 15 are stored; the first two of the sixteen are not part of the record.
    ar.Int(m_nReserved + 2, 14);
    ar.Strings(m_strDocText, 20);
    ar.Rects(m_rcDoc, 4);
    ar.List(m_settings);
    // The flag holds for one store and is cleared here.
    if (m_bSkipEmbedded) {
        m_bSkipEmbedded = 0;
    } else {
        for (const CEmbeddedFile& e : m_newEmbeddedFiles) {
            const QByteArray bytes = carriedBytes(e);
            // One array is added for each record, in list order, so ToBytes can use the same index
            // for both lists.
            if (carried)
                carried->append(bytes.isNull() ? QByteArray() : bytes);
            ar.WriteSizedText(e.m_strSourcePath);
            ar.WriteSizedText(e.m_strStoredName);
            ar.WriteDword(quint32(bytes.size()));
            ar.WriteBytes(bytes);
        }
    }
    for (const QString& name : rotated) {
        const QString path = m_strRotatedFolder + QLatin1Char('/') + name;
        QFile f(path);
        // A file that cannot be opened is still written, with length 0, because the number of
        // rotated pictures is already in the record.
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        ar.WriteSizedText(m_rotatedStoredPaths.value(name, path));
        ar.WriteSizedText(name);
        ar.WriteDword(quint32(bytes.size()));
        ar.WriteBytes(bytes);
    }
}

// Values go straight into the document, so a CArchiveException can leave it with some members new
// and others old.
void CSymCoreDoc::serializeLoad(CArchive& ar)
{
    m_fontTable.clear();
    int* head[] = {&m_nLeftMargin,   &m_nTopMargin,      &m_nRightMargin,      &m_nBottomMargin,   &m_nMinMargin,
                   &m_nPrnTopOffset, &m_nPrnRightOffset, &m_nPrnBottomOffset,  &m_nPrintableWidth, &m_nPrintableHeight,
                   &m_nPaperWidth,   &m_nPaperHeight,    &m_nDocHeight,        &m_nContentWidth,   &m_nPageHeight};
    for (int* v : head)
        *v = ar.ReadInt();
    const qint32 layout = ar.ReadInt();
    m_nLayoutWidth = layout & 0xFFFF;
    m_nLayoutHeight = layout / 65536;
    m_nPaperSize = ar.ReadInt();
    m_nOrientation = ar.ReadInt();
    // A height of 0 is replaced by the side of the paper that is upright in this orientation. This
    // comes before the copies below, so serializeStore compares with the replaced height and can
    // still write the number as read.
    if (m_nLayoutHeight == 0)
        m_nLayoutHeight = m_nOrientation == 1 ? m_nPaperHeight : m_nPaperWidth;
    m_nLayoutAsRead = layout;
    m_nLayoutWidthAsRead = m_nLayoutWidth;
    m_nLayoutHeightAsRead = m_nLayoutHeight;
    m_nPageCount = ar.ReadInt();
    // Limiting the count first also keeps the 64-bit product in the next test from overflowing.
    if (m_nPageCount < 1 || m_nPageCount > 100000)
        throw CArchiveException(QStringLiteral("El documento cuenta un número imposible de páginas."));
    // Every page's top is a coordinate: pages so tall that the last one
    // would start beyond the largest coordinate come from a damaged file.
    if (qAbs(qint64(m_nPageHeight)) * m_nPageCount > qint64(std::numeric_limits<int>::max()))
        throw CArchiveException(QStringLiteral("La altura de página del documento está dañada."));
    m_nDocValue1 = ar.ReadInt();
    m_nPageNumberOffset = ar.ReadInt();
    m_nNextMasterId = ar.ReadInt();
    ar.Double(m_dPaperWidthInches);
    ar.Double(m_dPaperHeightInches);
    const qint32 fonts = ar.ReadInt();
    // A damaged count is refused before the loop starts: with 1000 bytes left, at most 41 fonts of
    // 24 bytes can follow. Widening before the multiplication keeps a huge count from wrapping.
    // Guides and wordlist entries are tested the same way.
    if (fonts < 0 || qint64(fonts) * 24 > ar.Remaining())
        throw CArchiveException(QStringLiteral("La tabla de fuentes del documento está dañada."));
    for (qint32 i = 0; i < fonts; ++i) {
        CFontEntry e;
        fontEntry(ar, e);
        m_fontTable.append(e);
    }
    delete m_pMainSubDoc;
    m_pMainSubDoc = new CSubDocument;
    m_pMainSubDoc->SetDocument(this);
    m_pMainSubDoc->Serialize(ar);
    m_pMainSubDoc->SetDocument(this);
    m_pMainSubDoc->SetOwnerFrame(nullptr);
    const qint32 guides = ar.ReadInt();
    if (guides < 0 || qint64(guides) * 60 > ar.Remaining())
        throw CArchiveException(QStringLiteral("Las guías del documento están dañadas."));
    qDeleteAll(m_guides);
    m_guides.clear();
    for (qint32 i = 0; i < guides; ++i) {
        auto* g = new CGuide;
        // Added to the list before it is read, so if reading throws, the guide is still owned by
        // m_guides and freed with it.
        m_guides.append(g);
        g->Serialize(ar);
    }
    m_nEmbeddedCount = ar.ReadInt();
    m_nRotatedCount = ar.ReadInt();
    m_bTextOnTop = ar.ReadInt();
    m_bShowPlurals = ar.ReadInt();
    m_bShowTense = ar.ReadInt();
    m_pDocWordlist->RemoveAll();
    const qint32 entries = ar.ReadInt();
    if (entries < 0 || qint64(entries) * 4 > ar.Remaining())
        throw CArchiveException(QStringLiteral("La lista de palabras del documento está dañada."));
    CWordlists service;
    for (qint32 i = 0; i < entries; ++i) {
        const QString line = ar.ReadString();
        // Entries of the older 8-bit form go to their sorted place too: the
        // list is searched as a sorted list, and it is written back in the
        // other form. An entry takes its place by the text it will be
        // written with: a damaged line's word holding a line end would
        // otherwise sort by characters the save leaves out, and the next
        // read would put it elsewhere.
        CWordlistEntry entry =
            line.endsWith(QLatin1Char('|')) ? CWordlistEntry::FromTykLine(line) : CWordlistEntry::FromMoxLine(line);
        entry.RemoveLineSeparators();
        service.AddEntry(*m_pDocWordlist, entry, false, true);
    }
    m_nEmbeddedCount = qMax(m_nEmbeddedCount, ar.ReadInt());
    m_nDocValue6 = ar.ReadInt();
    m_nDocValue5 = ar.ReadInt();
    m_nDocValue7 = ar.ReadInt();
    m_bColourPictures = ar.ReadInt();
    CAppContext::app().colourPictures = m_bColourPictures != 0;
    m_nSkinTone = ar.ReadInt();
    // A value outside 1 to 6 stays in m_nSkinTone but does not reach the program's setting.
    if (m_nSkinTone >= 1 && m_nSkinTone <= 6)
        CAppContext::app().skinTone = m_nSkinTone;
    // Consumes the 0 that serializeStore writes here; without this read all later values would
    // shift.
    ar.ReadInt();
    m_bShowGuides = ar.ReadInt();
    ar.Int(m_nReserved + 2, 14);
    ar.Strings(m_strDocText, 20);
    ar.Rects(m_rcDoc, 4);
    qDeleteAll(m_settings);
    m_settings.clear();
    ar.List(m_settings);
    m_nDocValue10 = 0;

    CAppEnvironment::CreateTempFolders();
    // The rotated folder lies beside the document's folder and not in it, so emptying the one for
    // carried pictures leaves the other alone.
    m_strRotatedFolder = docFolder() + QStringLiteral("-Rotated");
    QDir().mkpath(m_strRotatedFolder);
    m_embeddedFiles.clear();
    if (m_nEmbeddedCount < 0)
        throw CArchiveException(QStringLiteral("El documento cuenta mal los gráficos que lleva."));
    if (m_nEmbeddedCount > 0) {
        m_strEmbedFolder = docFolder();
        // Files unpacked earlier must go, since CarriedPictureFile hands out a file already
        // present under the right name without looking into the store.
        QDir(m_strEmbedFolder).removeRecursively();
        QDir().mkpath(m_strEmbedFolder);
        m_strRef0Store = m_strEmbedFolder + QStringLiteral("/ref0.tmp");
        // Closed at the end of this block, so the bytes are flushed before anything reads the
        // store by its path.
        QFile store(m_strRef0Store);
        const bool storeOpen = store.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const int count = m_nEmbeddedCount;
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            CEmbeddedFile e;
            e.m_strSourcePath = ar.ReadSizedText();
            e.m_strStoredName = ar.ReadSizedText();
            const quint32 length = ar.ReadDword();
            const QByteArray bytes = ar.ReadBytes(length);
            // A record whose name is no carried picture's is passed over
            // whole, so what follows it is still read from its place.
            if (!e.m_strStoredName.startsWith(QLatin1String("ref")) || !storeOpen)
                continue;
            char lengthBytes[4];
            qToLittleEndian(length, lengthBytes);
            store.write(lengthBytes, 4);
            // The offset is taken after the length prefix, so it points at the bytes themselves: a
            // first picture of 10 bytes is at 4, the next at 18. carriedBytes uses these offsets,
            // while CarriedPictureFile walks the prefixes.
            e.m_nOffset = store.pos();
            store.write(bytes);
            e.m_nLength = int(length);
            e.m_nReserved = 0;
            e.m_strOldName = e.m_strStoredName;
            // Counts kept records only. If the second of three is passed over, the third gets
            // index 1 though its name may say "ref2"; bringReferencesInLine settles the
            // difference.
            e.m_nIndex = kept++;
            m_embeddedFiles.append(e);
        }
        m_nEmbeddedCount = kept;
    }
    // Needs the frames, the wordlist and the carried records, so it can run only once all three
    // have been read.
    bringReferencesInLine();

    // Leftover files would be listed by listRotatedPictures and end up in the next save.
    QDir(m_strRotatedFolder).removeRecursively();
    QDir().mkpath(m_strRotatedFolder);
    m_rotatedStoredPaths.clear();
    int largest = -1;
    if (m_nRotatedCount < 0)
        throw CArchiveException(QStringLiteral("El documento cuenta mal sus gráficos girados."));
    for (int i = 0; i < m_nRotatedCount; ++i) {
        const QString full = ar.ReadSizedText();
        const QString name = ar.ReadSizedText();
        const quint32 length = ar.ReadDword();
        const QByteArray bytes = ar.ReadBytes(length);
        // Only names the frame export makes ("<n>rotated.png") are written
        // to disk; any other name in the file could name another place.
        const QRegularExpressionMatch m = rotatedName().match(name);
        if (!m.hasMatch())
            continue;
        largest = qMax(largest, m.captured(1).toInt());
        QFile out(m_strRotatedFolder + QLatin1Char('/') + name);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        m_rotatedStoredPaths.insert(name, full);
    }
    // One above the highest number read, so a new rotated picture does not overwrite a loaded one:
    // 3 and 7 give 8, and none gives 0.
    m_nNextRotatedNo = largest + 1;
    ComputePageBreaks();
}

// Makes the number in each "ref" name equal the record's position in the store. The words are
// matched by the names as the file has them, so they must be done before the second loop renames
// the records; the wordlist comes last and takes the new names.
void CSymCoreDoc::bringReferencesInLine()
{
    const QString shared2 = CAppEnvironment::ResourceRoot(2).toLower();
    const QString shared7 = CAppEnvironment::ResourceRoot(7).toLower();
    for (CFrame* f : m_pMainSubDoc->Frames()) {
        if (f->HasChildren() || f->IsLine() || !f->Content())
            continue;
        for (CParagraph* p : f->Content()->Paragraphs()) {
            for (CPicsWord* w : p->Words()) {
                if (!w->Graphics().isEmpty() && w->Graphics().first()->m_strPath.startsWith(QLatin1String("ref"))) {
                    CGraphic* g = w->Graphics().first();
                    for (const CEmbeddedFile& e : m_embeddedFiles) {
                        if (e.m_strStoredName != g->m_strPath)
                            continue;
                        if (refNumber(g->m_strPath) != e.m_nIndex) {
                            g->m_strPath = QStringLiteral("ref") + QString::number(e.m_nIndex) + fromFirstBackslash(g->m_strPath);
                            w->SetPictureChoices({});
                        }
                        // The path may just have changed and could now equal the name of a later
                        // record, so the search must stop here.
                        break;
                    }
                }
                if (f->PictureMode())
                    continue;
                QList<CWordText> choices = w->PictureChoices();
                for (CWordText& t : choices) {
                    if (t.m_strText.startsWith(QLatin1Char('7')) || t.m_strText.startsWith(QLatin1Char('2')))
                        continue;
                    const QString lower = t.m_strText.toLower();
                    // Each string starts with the empty string, so an empty root has to be ruled
                    // out. The lower-case copy serves only for the comparison; the rest is cut
                    // from the original text and keeps its letters, so root "/pics" turns
                    // "/Pics/Dog.png" into "2/Dog.png".
                    if (!shared2.isEmpty() && lower.startsWith(shared2)) {
                        t.m_strText = QStringLiteral("2") + t.m_strText.mid(shared2.size());
                    } else if (!shared7.isEmpty() && lower.startsWith(shared7)) {
                        t.m_strText = QStringLiteral("7") + t.m_strText.mid(shared7.size());
                    } else {
                        for (const CEmbeddedFile& e : m_embeddedFiles) {
                            if (!e.m_strSourcePath.isEmpty() && lower.startsWith(e.m_strSourcePath.toLower())) {
                                // Joins source path and stored name with "?", the pair form
                                // serializeStore takes apart again for wordlist pictures.
                                t.m_strText = e.m_strSourcePath + QLatin1Char('?') + e.m_strStoredName;
                                break;
                            }
                        }
                    }
                }
                w->SetPictureChoices(choices);
            }
        }
    }
    for (int i = 0; i < m_embeddedFiles.size(); ++i) {
        CEmbeddedFile& e = m_embeddedFiles[i];
        // Here the old name still equals the stored name, so both are set together: a record at
        // position 1 named "ref2\dog.png" becomes "ref1\dog.png".
        if (refNumber(e.m_strOldName) != i) {
            e.m_strOldName = QStringLiteral("ref") + QString::number(i) + fromFirstBackslash(e.m_strOldName);
            e.m_strStoredName = e.m_strOldName;
        }
    }
    for (int i = 0; i < m_pDocWordlist->Count(); ++i) {
        CWordlistEntry e = m_pDocWordlist->At(i);
        QString picture = e.m_strPicture;
        const int star = picture.lastIndexOf(QLatin1Char('*'));
        if (star >= 0)
            picture = picture.left(star);
        if (!picture.startsWith(QLatin1Char('7')) && !picture.startsWith(QLatin1Char('2'))
            && !picture.startsWith(QLatin1Char('1'))) {
            // Compared without regard to case, as the program that wrote the
            // file did; the record keeps its path as read, since on this
            // system a path in other letters names another file, and a
            // document saved again must carry the path it was opened with.
            const QString lower = picture.toLower();
            for (const CEmbeddedFile& record : m_embeddedFiles) {
                // An empty source path would match each picture, so such records are left out of
                // the comparison.
                if (!record.m_strSourcePath.isEmpty() && lower.startsWith(record.m_strSourcePath.toLower())) {
                    e.m_strPicture = record.m_strSourcePath + QLatin1Char('?') + record.m_strStoredName;
                    CWordlists().ReplaceEntryAt(e, i, *m_pDocWordlist);
                }
            }
        }
        // The lookup list gets the entry after its picture has been rewritten, so both lists name
        // the same carried file.
        m_pDocLookupList->Add(e);
    }
}
