/*
 * Drives the cue dialog without showing it, by calling setCells(), then setupDialog(), then
 * changing its widgets and calling accept(). CueCell stands in for a real cell and simply stores
 * the cue it is given, and QuietSoundDialog collects the warnings. The cells are written only by
 * an accept() that succeeds, so each test looks at the cells' cues as well as at the dialog.
 */
#include "WScannableCell.h"
#include "WSwitchSoundDialog.h"
#include "WTestRegistry.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
class CueCell : public WScannableCell
{
    Q_OBJECT
public:
    void setSwitchHighlighted(bool, const QColor&) override {}
    // There is nothing to carry out, so the end is signalled at once and whoever waits for it is
    // not held up.
    void triggerActions() override { emit actionsFinished(); }
    WAuditoryScanInfo auditoryData() const override { return cue; }
    void setAuditoryData(const WAuditoryScanInfo& c) override { cue = c; }
    // Public so that a test can prepare and inspect the cue without going through the dialog.
    WAuditoryScanInfo cue;
};

class QuietSoundDialog : public WSwitchSoundDialog
{
public:
    QStringList warnings;

protected:
    // Does not call the base class, so nothing has to be dismissed while accept() runs and a test
    // can count the texts.
    void warn(const QString& text) override { warnings << text; }
};
} // namespace

// Editing the cue of several cells at once.
class tst_WSwitchSoundDialog : public QObject
{
    Q_OBJECT

private slots:
    // The last cell's cue is shown; accepting gives all cells the same cue.
    void editsSeveralCells()
    {
        CueCell first, last;
        first.cue.clear();
        last.cue.setAuditoryMode(WAuditoryScanInfo::AuditoryCustomText);
        last.cue.setCustomSpeechText(QStringLiteral("dog"));
        QuietSoundDialog dialog;
        // The order matters: with differing cues the fields are filled from the last cell in the
        // list, here the one with "dog".
        dialog.setCells({&first, &last});
        dialog.setupDialog();
        QVERIFY(dialog.customSpeechButton()->isChecked());
        QCOMPARE(dialog.textSpeechEdit()->text(), QStringLiteral("dog"));
        QVERIFY(dialog.textSpeechEdit()->isEnabled());
        dialog.textSpeechEdit()->setText(QStringLiteral("cat"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(first.cue.auditoryMode(), int(WAuditoryScanInfo::AuditoryCustomText));
        // The first cell had a cleared cue before, so both its mode and its text must have come
        // from the dialog.
        QCOMPARE(first.cue.customSpeechText(), QStringLiteral("cat"));
        QCOMPARE(last.cue.customSpeechText(), QStringLiteral("cat"));
    }

    // "Sound file" without a file warns and leaves the cells as they were.
    void soundFileNeedsAFile()
    {
        CueCell cell;
        cell.cue.clear();
        QuietSoundDialog dialog;
        dialog.setCells({&cell});
        dialog.setupDialog();
        // Choosing a kind of cue enables its own controls and disables those of the others, here
        // the file button and the speech text.
        dialog.soundButton()->setChecked(true);
        QVERIFY(dialog.fileButton()->isEnabled());
        QVERIFY(!dialog.textSpeechEdit()->isEnabled());
        dialog.accept();
        // A refused accept() leaves -1, which is neither QDialog::Accepted (1) nor
        // QDialog::Rejected (0), so the dialog counts as not finished.
        QCOMPARE(dialog.result(), -1);
        QCOMPARE(dialog.warnings.size(), 1);
        QCOMPARE(cell.cue.auditoryMode(), int(WAuditoryScanInfo::AuditoryCellText));

        QTemporaryDir dir;
        // The capital extension is deliberate: it must be recognised like a small one. The file
        // may be empty, as only its path is used.
        const QString path = dir.path() + QStringLiteral("/ding.WAV");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!dialog.chooseSoundFile(dir.path() + QStringLiteral("/notes.txt")));
        QVERIFY(dialog.chooseSoundFile(path));
        QCOMPARE(dialog.filenameEdit()->text(), QStringLiteral("ding.WAV"));
        // The same dialog is accepted again after its refusal. The field shows only the file's
        // name, but the cell receives the full path.
        dialog.accept();
        QCOMPARE(cell.cue.auditoryMode(), int(WAuditoryScanInfo::AuditorySoundFile));
        QCOMPARE(cell.cue.soundFile(), path);
    }
};

PARLANCE_TEST(tst_WSwitchSoundDialog)
#include "tst_WSwitchSoundDialog.moc"
