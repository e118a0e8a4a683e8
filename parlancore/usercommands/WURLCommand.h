#pragma once
#include "WConfigurableUserCommand.h"

#include <functional>

class QUrl;

namespace nsUserCommand {

class WURLCommand : public WConfigurableUserCommand
{
    Q_OBJECT
public:
    explicit WURLCommand(QObject* parent = nullptr);
    ~WURLCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    QString url() const { return m_url; }
    void setURL(const QString& url) { m_url = url; }
    // The address that a run opens: "http://" is put in front of an address
    // without a scheme; only web addresses (http, https) are opened, so a
    // cell cannot start files or other programs through an address.
    QString addressToOpen() const;
    bool operator==(const WDrawableUserCommand& other) const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

    // How addresses are opened (the desktop's web browser unless replaced).
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);

protected:
    void execute() override;
    bool checkProperties() const override;
    void addProperties(QtAbstractPropertyManager* manager, QtProperty* root) override;
    void propertyUpdated(QtProperty* pProperty) override;

private:
    static Opener& opener();
    QString m_url;
    QtProperty* m_urlProperty = nullptr;
};

} // namespace nsUserCommand
