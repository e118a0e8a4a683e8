/*
 * Copies a picture record and moves it to or from an archive. Clone goes through CopyFrom and then
 * adds the texts and the last three graphic values, which CopyFrom leaves alone. Serialize runs
 * one sequence of calls for both directions and branches only for the path and the colour map.
 */
#include "CGraphic.h"
#include "CAppEnvironment.h"
#include "CArchive.h"
#include "CPicsWord.h"
#include "CSymCoreDoc.h"

CArchiveObject* CGraphic::Clone() const
{
    CGraphic* g = new CGraphic;
    g->CopyFrom(*this);
    g->m_strGraphicText[0] = m_strGraphicText[0];
    g->m_strGraphicText[1] = m_strGraphicText[1];
    g->m_strGraphicText[2] = m_strGraphicText[2];
    for (int i = 1; i < 4; ++i)
        g->m_nGraphicValues[i] = m_nGraphicValues[i];
    return g;
}

void CGraphic::CopyFrom(const CGraphic& o)
{
    // The word is copied as a plain pointer, so the copy refers to the source's word until the
    // caller sets another.
    m_colourMap = o.m_colourMap;
    m_rect = o.m_rect;
    m_pWord = o.m_pWord;
    m_nPosition = o.m_nPosition;
    m_strPath = o.m_strPath;
    m_crColour = o.m_crColour;
    m_bFlipVert = o.m_bFlipVert;
    m_bFlipHorz = o.m_bFlipHorz;
    m_nColourMode = o.m_nColourMode;
    m_nSkinTone = o.m_nSkinTone;
    m_nGraphicValues[0] = o.m_nGraphicValues[0];
}

QString CGraphic::NormalisedStoredPath(const QString& path)
{
    QString copy = path;
    copy.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Without a drive or a leading backslash the path is relative, and the argument is returned
    // with its own slashes.
    if (!copy.contains(QLatin1String(":\\")) && !copy.startsWith(QLatin1Char('\\')))
        return path;
    const int folders[] = {7, 3, 4};
    for (int n : folders) {
        QString f = CAppEnvironment::ResourceRoot(n);
        if (f.isEmpty())
            continue;
        f.replace(QLatin1Char('/'), QLatin1Char('\\'));
        if (!f.endsWith(QLatin1Char('\\')))
            f += QLatin1Char('\\');
        // The closing backslash added above keeps "C:\pics" from matching "C:\pics2\a.png". With
        // folder 3 at "C:\pics", "C:\pics\a.png" becomes "3\a.png".
        if (f.size() < copy.size() && copy.startsWith(f, Qt::CaseInsensitive))
            return QString::number(n) + QLatin1Char('\\') + copy.mid(f.size());
    }
    return path;
}

void CGraphic::Serialize(CArchive& ar)
{
    ar.Rect(m_rect);
    ar.Int(m_nPosition);
    ar.Int(m_crColour);
    ar.Int(m_bFlipVert);
    ar.Int(m_bFlipHorz);
    if (ar.IsStoring()) {
        m_strPath = NormalisedStoredPath(m_strPath);
        const QString stored = ar.Document() ? ar.Document()->MakeStoredPicturePath(m_strPath, m_pWord) : m_strPath;
        ar.WriteString(stored);
        ar.WriteInt(qint32(m_colourMap.size()));
        for (const auto& pair : m_colourMap) {
            ar.WriteInt(pair.first);
            ar.WriteInt(pair.second);
        }
    } else {
        m_strPath = ar.ReadString();
        const qint32 count = ar.ReadInt();
        // A pair takes 8 bytes, so a count of 10 needs 80 left. The product is taken in 64 bits
        // and checked before memory is reserved.
        if (count < 0 || qint64(count) * 8 > ar.Remaining())
            throw CArchiveException(QStringLiteral("La lista de colores de un gráfico cuenta más pares de los que contiene el archivo."));
        m_colourMap.clear();
        m_colourMap.reserve(count);
        for (qint32 i = 0; i < count; ++i) {
            const qint32 from = ar.ReadInt();
            const qint32 to = ar.ReadInt();
            m_colourMap.append({from, to});
        }
    }
    ar.Strings(m_strGraphicText, 3);
    ar.Int(m_nColourMode);
    ar.Int(m_nSkinTone);
    ar.Int(m_nGraphicValues, 4);
}
