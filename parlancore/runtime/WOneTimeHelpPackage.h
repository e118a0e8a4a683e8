#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>

// One explanation of one-time help, read from the per-language help file: the
// first child element of the file's root that is named like the package holds
// the help text as HTML; its attribute "suppressable" set to exactly "false"
// keeps the user from suppressing it.
class WOneTimeHelpPackage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString packageName READ packageName WRITE setPackageName)
    Q_PROPERTY(bool valid READ isValid)
public:
    WOneTimeHelpPackage(const QString& helpFile, const QString& packageName, QObject* parent = nullptr);

    QString packageName() const { return m_packageName; }
    void setPackageName(const QString& name) { m_packageName = name; }

    bool isValid() const { return !m_helpDocument.isNull(); }
    QTextDocument* helpDocument() const { return m_helpDocument.data(); }
    QString helpText() const;
    bool suppressable() const { return m_suppressable; }

public slots:
    // Records in the per-user settings that the user does not want to see
    // this package again; does nothing for a package that is not suppressable.
    virtual void suppress() const;

private:
    QPointer<QTextDocument> m_helpDocument;
    QString m_packageName;
    bool m_suppressable = true;
};
