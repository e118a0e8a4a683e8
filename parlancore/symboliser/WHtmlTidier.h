#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

// Turns HTML, a whole page or a fragment of one, into well-formed XHTML and,
// on request, into simplified XHTML: a reduced document of a fixed set of
// elements and safe attributes (see WHtmlSimplifyContentHandler), tidied
// again. A fragment comes back as a fragment.
class WHtmlTidier : public QObject
{
    Q_OBJECT
public:
    // Deepest element nesting accepted; deeper pages are refused.
    static constexpr int kMaxNestingDepth = 1000;

    explicit WHtmlTidier(QObject* parent = nullptr);
    ~WHtmlTidier() override;

    QString tidiedHtml() const { return m_tidiedHtml; }
    QString simplifiedHtml() const { return m_simplifiedHtml; }
    QString lastError() const { return m_lastError; }
    bool isFragment() const { return m_fragment; }
    int error() const { return m_errorCode; }

    // The deepest nesting of elements that hold others, counted from the
    // tags (scripts, styles and comments skipped); counting stops once
    // limit is passed.
    static int nestingDepth(const QString& html, int limit);

public slots:
    // Runs the whole conversion at once. Plug-ins are never kept in the
    // simplified output, whatever allowPlugins says.
    void setHtml(const QString& html, const QUrl& baseUrl = QUrl(), bool doSimplify = true,
                 bool allowForms = true, bool allowPlugins = false);

protected:
    virtual bool tidy();
    virtual bool simplify();
    virtual bool tidySimple();
    // The text between the fragment markers; a text that lacks a marker is
    // returned unchanged from that side.
    QString refragment(const QString& text) const;

private:
    bool runTidy(const QString& input, QString& output, bool full);

    QString m_workingHtml;
    QString m_tidiedHtml;
    QString m_simplifiedHtml;
    QString m_lastError;
    QUrl m_baseUrl;
    bool m_doSimplify = true;
    bool m_allowPlugins = false;
    bool m_allowForms = true;
    bool m_fragment = false;
    int m_errorCode = 0;
};
