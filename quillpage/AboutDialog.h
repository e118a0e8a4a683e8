#pragma once
#include <QDialog>
#include <QString>

class QLabel;

// The about box: cover picture and maker's logo, program name, version,
// notice, web link, credits, and a partner section that only the
// translations of some interface languages switch on.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    AboutDialog();
    ~AboutDialog() override;

    QString versionText() const { return m_versionText; }
    // "Release version" and the version made of base version and build.
    static QString versionText(const QString& baseVersion, const QString& buildId);

private:
    void showPicture(QLabel* label, const QString& file);

    QString m_versionText;
};
