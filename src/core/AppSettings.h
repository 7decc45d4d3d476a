#pragma once

#include "platform/MailTransport.h"

#include <QSettings>
#include <QString>
#include <QUrl>

// Installation settings that the merchant or an administrator may change by
// editing the settings file in the program folder; each has a default.
class AppSettings {
public:
    explicit AppSettings(const QString& iniPath);

    // Password handed to the engine when the settings database is opened.
    QString settingsDatabasePassword() const;
    // Password handed to the engine when the Easy Faktura file is opened.
    QString easyFakturaPassword() const;
    // Base address (scheme, host, port) of gateway server 1 or 2.
    QUrl gatewayServer(int node) const;
    // The SalesManager program the main window starts: this path when set,
    // otherwise "sm.exe" in the folder of SalesManager's database.
    QString salesManagerProgram(const QString& databaseFolder) const;
    // The maker's web site behind the help window's link.
    QUrl makerWebSite() const;
    // The PostgreSQL server that keeps the own register for several desks: a
    // libpq connection string without a password (register/server); empty
    // when the register is this desk's own file.
    QString registerServer() const;
    // The name this desk goes by in the shop's shared payment record
    // (register/desk); the computer's host name when none is given.
    QString deskName() const;
    // The own register's location: on that server, or registerFile.
    QString ownRegister(const QString& registerFile) const;
    // The windows' language as the merchant chose it (ui/language: "en" or
    // "nb"); empty when the desktop's decides.
    QString windowLanguage() const;
    // The merchant's own mail server ([mail] host, port, security as
    // "starttls", "tls" or "none", user, cafile); its password is in the
    // desktop's keyring, never here. No host: no mail is sent.
    MailServer mailServer() const;
    // The sender of the customers' mail ([mail] from); the company's order
    // address when none is given.
    QString mailSender(const QString& companyEmail) const;

private:
    QString text(const QString& key, const QString& fallback) const;

    QString m_iniPath;
};
