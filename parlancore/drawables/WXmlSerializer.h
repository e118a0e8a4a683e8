#pragma once
#include "WDrawable.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QBrush;
class QColor;
class QPen;
class QPoint;
class QPointF;
class QRect;
class QSize;
class QUuid;

// Writes drawables into XML and reads them back. Every drawable is a
// "Drawable" element under the current node; its properties are data items
// (one element each, named by the caller) under its element. Readers look
// only at the first child element of a name under the current node.
class WXmlSerializer
{
public:
    // A serializer with its own empty document.
    WXmlSerializer();
    // A serializer over a text; isValid() tells whether it parsed.
    explicit WXmlSerializer(const QString& xml);
    virtual ~WXmlSerializer();

    bool isValid() const { return m_valid; }
    QString errorString() const { return m_error; }
    QDomDocument& document() { return m_document; }
    QString toString() const { return m_document.toString(1); }

    QDomElement currentNode() const { return m_current; }
    void setCurrentNode(const QDomElement& node) { m_current = node; }
    // The first "Drawable" element under the root, or a null element.
    QDomElement firstChildDrawableNode() const;

    // Clipboard and drag text of whole drawables, under a "PellixClip" root.
    static void serializeDrawables(QString& text, const QList<QPointer<WDrawable>>& drawables);
    // False when the text is not such XML; the drawables that could be made
    // are in the list either way.
    static bool deserializeDrawables(const QString& text, QList<QPointer<WDrawable>>& drawables, QObject* parent);
    // The same for a paste target that holds only some classes: a drawable
    // of any other class is refused before it is made (false is returned).
    static bool deserializeDrawables(const QString& text, QList<QPointer<WDrawable>>& drawables, QObject* parent,
                                     const QStringList& acceptedTypes);
    // The classes such XML names for its drawables, in order, without
    // making any of them; empty when the text is not such XML.
    static QStringList drawableTypes(const QString& text);

    // Drawable elements.
    QDomElement addDrawable(const QString& className, double angle, bool selectable, bool clickable, bool draggable,
                            bool wheelable, bool visible, WDrawable::ScaleMode scale);
    bool loadDrawableData(double& angle, bool& selectable, bool& clickable, bool& draggable, bool& wheelable,
                          bool& visible, WDrawable::ScaleMode& scale) const;
    QString loadDrawableType() const;
    // The current node's child "Drawable" elements of that type (any type
    // when empty) by increasing "z-order"; false when one lacks "z-order" or
    // "type" (it is left out).
    bool loadChildDrawables(QList<QDomElement>& list, const QString& className) const;

    static QString scaleModeName(WDrawable::ScaleMode mode);
    static WDrawable::ScaleMode scaleModeFromName(const QString& name);

    // Structure.
    QDomElement addSubtag(const QString& name);
    bool loadSubtag(const QString& name);
    QDomElement addIndexedTag(const QString& name, int index);
    bool loadIndexedTag(const QString& name, int index);

    // Data items.
    QDomElement addDataItem(const QString& key, const QString& value, bool cdata = false);
    QDomElement addDataItem(const QString& key, int value);
    QDomElement addDataItem(const QString& key, double value);
    QDomElement addDataItem(const QString& key, bool value);
    QDomElement addDataItem(const QString& key, const QRect& value);
    QDomElement addDataItem(const QString& key, const QColor& value);
    QDomElement addDataItem(const QString& key, const QSize& value);
    QDomElement addDataItem(const QString& key, const QPoint& value);
    QDomElement addDataItem(const QString& key, const QPointF& value);
    QDomElement addDataItem(const QString& key, const QUuid& value);
    QDomElement addDataItem(const QString& key, const QPen& value);
    QDomElement addDataItem(const QString& key, const QBrush& value);
    // Keeps a plain C string from turning into a bool.
    QDomElement addDataItem(const QString& key, const char* value) { return addDataItem(key, QString::fromUtf8(value)); }

    bool loadDataItem(const QString& key, QString& value) const;
    bool loadDataItem(const QString& key, int& value) const;
    bool loadDataItem(const QString& key, double& value) const;
    bool loadDataItem(const QString& key, bool& value) const;
    bool loadDataItem(const QString& key, QRect& value) const;
    bool loadDataItem(const QString& key, QColor& value) const;
    bool loadDataItem(const QString& key, QSize& value) const;
    bool loadDataItem(const QString& key, QPoint& value) const;
    bool loadDataItem(const QString& key, QPointF& value) const;
    bool loadDataItem(const QString& key, QUuid& value) const;
    bool loadDataItem(const QString& key, QPen& value) const;
    bool loadDataItem(const QString& key, QBrush& value) const;

    // Binary items: a file that travels inside the archive, named in the
    // item by its bare file name with the attribute "objectId". Plain XML
    // (the clipboard) has no archive: there the writer adds nothing and is
    // false, so a drawable stores the file's path instead, and the reader is
    // false.
    virtual bool addBinary(const QString& key, const QString& filePath);
    // The file a binary item names, as this load unpacked it; false, with
    // the outputs untouched, when there is no such item or no such file.
    virtual bool loadBinary(const QString& key, QString& fileName, QString& objectId);

    // Text written straight as XML: the children of `element` (an element
    // of this document) given as UTF-8 XML, put in place when the archive
    // is written, without being built as DOM (a document's words are most
    // of its file). False when this serializer cannot (plain XML: the
    // caller builds the children itself).
    virtual bool addXmlChildren(QDomElement& element, const QByteArray& children);
    // The whole element, as UTF-8 XML, when the load kept it out of the DOM
    // (the element then holds only a marker); empty otherwise.
    virtual QByteArray keptXml(const QDomElement& element) const;

    static const QString& drawableNodeName();

private:
    QDomElement item(const QString& key) const;
    QDomElement newItem(const QString& key);

    QDomDocument m_document;
    QDomElement m_root;
    QDomElement m_current;
    bool m_valid = true;
    QString m_error;
};
