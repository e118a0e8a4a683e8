/*
 * Builds the announcement of a newer release: its version, a title and the notice text, with a
 * check box for not being prompted again. The notice arrives as HTML from the checker, goes
 * through sanitisedNotice() and is put into the browser as plain text. The check box starts from
 * the shared show setting, and closeEvent() writes it back.
 */
#include "WNewVersionInfoDlg.h"

#include "WUpdateChecker.h"
#include "WUpdateNotice.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

WNewVersionInfoDlg::WNewVersionInfoDlg(WUpdateChecker* checker, QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("WNewVersionInfoDlgClass"));
    setWindowTitle(tr("New Version Available"));
    resize(383, 278);
    auto* layout = new QVBoxLayout(this);
    auto* versionRow = new QHBoxLayout;
    versionRow->addWidget(WUpdateNotice::versionCaption(this));
    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("versionLabel"));
    version->setTextFormat(Qt::PlainText);
    version->setText(checker ? checker->latestVersion() : QString());
    versionRow->addWidget(version);
    versionRow->addStretch();
    layout->addLayout(versionRow);
    auto* title = new QLabel(WUpdateNotice::withApplicationName(tr("A new version of %APPNAME% is available. ")), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* notice = new QTextBrowser(this);
    notice->setObjectName(QStringLiteral("updateHtml"));
    notice->setTabChangesFocus(true);
    notice->setOpenLinks(false);
    notice->setOpenExternalLinks(false);
    // Set as plain text because the reduced notice can still contain angle brackets: "&lt;b&gt;"
    // in the source comes out of the parser as "<b>", and here it is shown literally instead of
    // being read as markup.
    notice->setPlainText(sanitisedNotice(checker ? checker->updateHtml() : QString()));
    layout->addWidget(notice);
    auto* row = new QHBoxLayout;
    m_dontShowAgain = new QCheckBox(tr("Do not prompt me again"), this);
    m_dontShowAgain->setObjectName(QStringLiteral("dontShowAgain"));
    m_dontShowAgain->setChecked(WUpdateNotice::showSetting() == QLatin1String("false"));
    row->addWidget(m_dontShowAgain);
    row->addStretch();
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeBtn"));
    closeButton->setDefault(true);
    row->addWidget(closeButton);
    layout->addLayout(row);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

WNewVersionInfoDlg::~WNewVersionInfoDlg() = default;

QString WNewVersionInfoDlg::sanitisedNotice(const QString& html)
{
    // Parsed as HTML only to take its text out; scripts, styles and
    // embedded objects leave nothing behind, and control characters other
    // than line breaks and tabs are dropped.
    QString source = html;
    // The back-reference makes a script end only at a closing script tag and a style only at a
    // closing style tag, and the lazy match stops at the first one. "a<style>x</style>b" becomes
    // "ab"; the dot also matches line breaks, so blocks over several lines go too.
    source.remove(QRegularExpression(QStringLiteral("<(script|style)\\b[^>]*>.*?</\\1\\s*>"),
                                     QRegularExpression::CaseInsensitiveOption
                                         | QRegularExpression::DotMatchesEverythingOption));
    QString text = QTextDocumentFragment::fromHtml(source).toPlainText();
    // Both Unicode separators become newlines, so the result has a single kind of line break.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QString clean;
    clean.reserve(text.size());
    // Works on single UTF-16 units. Surrogates are neither control nor format characters, so pairs
    // pass through whole. "A", U+0007, "B", U+200B, tab, "C" comes out as "AB", tab, "C".
    for (const QChar c : std::as_const(text)) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || (!c.isNonCharacter() && c.category() != QChar::Other_Control
                                                                 && c.category() != QChar::Other_Format))
            clean.append(c == QChar::ObjectReplacementCharacter ? QChar() : c);
    }
    // The loop turned the placeholders of embedded objects into null characters; they are taken
    // out here in one go.
    clean.remove(QChar());
    return clean.trimmed();
}

void WNewVersionInfoDlg::closeEvent(QCloseEvent* event)
{
    // Negated because the box says "do not prompt" and the setting says "show".
    WUpdateNotice::setShowSetting(!m_dontShowAgain->isChecked());
    QDialog::closeEvent(event);
}

// The meta-object code of this class, compiled with it.
#include "moc_WNewVersionInfoDlg.cpp"
