/*
 * Models one form field as a content element: its kind, its attributes and a list of the option
 * elements under it. Conversions are declared for XML, for a Qt data stream and for the SOAP
 * objects, and the SOAP side casts the enum numbers directly. Scalar fields are read by value and
 * written through setters, while the element list is handed out by reference, so callers can edit
 * it in place.
 */
#ifndef WCMLCONTROL_H
#define WCMLCONTROL_H

#include <cstdint>

#include "WCmlContentElement.h"
#include "WCmlControlElementList.h"

class cml__control;
enum cml__controltype : std::int16_t;

// A form field inside a sentence, as imported HTML brings it.
class WCmlControl : public WCmlContentElement
{
public:
    // controltypeToGSoap() and controltypeFromGSoap() cast these numbers to and from the SOAP
    // enumeration and use Textarea as the upper bound. Renumbering an entry would change what is
    // sent.
    enum ControlType {
        Text = 0, Password = 1, Radio = 2, Checkbox = 3, Select = 4, Image = 5,
        Hidden = 6, File = 7, Reset = 8, Button = 9, Submit = 10, Textarea = 11
    };

    static const char *sClassName;

    WCmlControl();
    WCmlControl(const WCmlControl &other);
    ~WCmlControl() override;

    bool operator==(const WCmlContentElement &other) const override;
    bool fromXml(const QDomElement &element) override;
    // Empty whatever value() holds, so a caller gathering text gets nothing from a field.
    QString text() const override { return QString(); }
    virtual WCmlControl &operator=(const WCmlControl &other);
    virtual bool operator==(const WCmlControl &other) const;

    ControlType type() const { return m_type; }
    void setType(ControlType type);
    QString form() const { return m_form; }
    void setForm(const QString &value);
    QString name() const { return m_name; }
    void setName(const QString &value);
    QString value() const { return m_value; }
    void setValue(const QString &value);
    bool selected() const { return m_selected; }
    void setSelected(bool value);
    QString alt() const { return m_alt; }
    void setAlt(const QString &value);
    int width() const { return m_width; }
    void setWidth(int value);
    int height() const { return m_height; }
    void setHeight(int value);
    QString imagemap() const { return m_imagemap; }
    void setImagemap(const QString &value);
    QString accesskey() const { return m_accesskey; }
    void setAccesskey(const QString &value);
    const WCmlControlElementList &elements() const { return *m_elements; }
    WCmlControlElementList &elements() { return *m_elements; }
    void setElements(const WCmlControlElementList &elements);

    static QString controltypeToString(int type);
    static ControlType controltypeFromString(const QString &text);
    static cml__controltype controltypeToGSoap(int type);
    static ControlType controltypeFromGSoap(int type);

    bool toXml(QDomElement &element) const override;
    bool toGSoap(cml__control *target) const;
    bool fromGSoap(const cml__control *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    bool compareHashData(const WCmlNode *other, bool ignorePreferred) const override;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool force) override;

private:
    bool sameFields(const WCmlControl &other) const;

    // Both elements() accessors dereference this without a check, so it must point to a list for
    // as long as the control is in use.
    WCmlControlElementList *m_elements;
    ControlType m_type = Text;
    QString m_form;
    QString m_name;
    QString m_value;
    bool m_selected = false;
    QString m_alt;
    // -1 means no width given. toGSoap() leaves out a negative width or height but sends 0 as a
    // real number.
    int m_width = -1;
    int m_height = -1;
    QString m_imagemap;
    QString m_accesskey;
};

QDataStream &operator<<(QDataStream &stream, const WCmlControl &control);
QDataStream &operator>>(QDataStream &stream, WCmlControl &control);

#endif
