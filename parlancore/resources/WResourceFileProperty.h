#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// One picture file of a picture package: ten text fields (name, root and
// relative folder, size, release, MD5, and four user fields the reader
// fills with the data offset, the data section's start and the package's
// path). A QObject for its meta-object, used as a value.
class WResourceFileProperty : public QObject
{
    Q_OBJECT
public:
    enum FileProp {
        FileName = 0,
        RootDir = 1,
        RelativeDir = 2,
        FileSize = 3,
        ReleaseDate = 4,
        MD5Hash = 5,
        User1 = 6,
        User2 = 7,
        User3 = 8,
        User4 = 9,
    };
    static constexpr int MAX_FIELD = 10;

    explicit WResourceFileProperty(QObject* parent = nullptr);
    WResourceFileProperty(const QString& line, QObject* parent);
    WResourceFileProperty(const WResourceFileProperty& other);
    WResourceFileProperty& operator=(const WResourceFileProperty& other);
    ~WResourceFileProperty() override;

    // Stores the value trimmed; an index outside 0 to 9 is ignored.
    virtual void SetField(int field, const QString& value);
    // Exactly ten TAB-separated pieces (runs of TABs count as one), stored
    // as they are; otherwise false and nothing changes.
    virtual bool SetFields(const QString& line);
    virtual void SetFilename(const QString& v) { SetField(FileName, v); }
    virtual void SetRootDir(const QString& v) { SetField(RootDir, v); }
    virtual void SetRelativeDir(const QString& v) { SetField(RelativeDir, v); }
    virtual void SetFilesize(qint64 v) { SetField(FileSize, QString::number(v)); }
    virtual void SetReleaseDate(const QString& v) { SetField(ReleaseDate, v); }
    virtual void SetReleaseDate(quint32 v) { SetField(ReleaseDate, QString::number(v)); }
    virtual void SetMD5Hash(const QString& v) { SetField(MD5Hash, v); }
    virtual void SetUser1(const QString& v) { SetField(User1, v); }
    virtual void SetUser2(const QString& v) { SetField(User2, v); }
    virtual void SetUser3(const QString& v) { SetField(User3, v); }
    virtual void SetUser4(const QString& v) { SetField(User4, v); }

    // The ten fields joined by single TABs.
    virtual QString GetString() const;
    // The field, or "NULL STRING" for an index outside 0 to 9.
    virtual QString GetField(int field) const;
    virtual bool operator==(const WResourceFileProperty& other) const;
    virtual bool operator!=(const WResourceFileProperty& other) const { return !(*this == other); }
    virtual QString GetAbsoluteDir() const;
    virtual QString GetRelativeDir() const { return GetField(RelativeDir); }
    virtual QString GetAbsoluteFilePath() const;
    // The entry's key in a package listing (".//age.wmf", "./sub/age.wmf").
    virtual QString GetRelativeFilePath() const;
    virtual QString GetRootDir() const { return GetField(RootDir); }
    // 0 when the field is not a number.
    virtual qint64 GetFileSize() const;
    virtual QString GetFileName() const { return GetField(FileName); }
    virtual QString GetReleaseDate() const { return GetField(ReleaseDate); }
    virtual QString GetMD5Hash() const { return GetField(MD5Hash); }
    virtual QString GetUser1() const { return GetField(User1); }
    virtual QString GetUser2() const { return GetField(User2); }
    virtual QString GetUser3() const { return GetField(User3); }
    virtual QString GetUser4() const { return GetField(User4); }
    // Releases compare as unsigned numbers.
    virtual bool IsOlderReleaseThan(const QString& release) const;
    virtual bool IsOlderReleaseThan(const WResourceFileProperty& other) const;
    virtual bool IsSameReleaseTo(const QString& release) const;
    virtual bool IsSameReleaseTo(const WResourceFileProperty& other) const;
    virtual bool HasDifferentMD5Than(const QString& md5) const;
    virtual bool HasDifferentMD5Than(const WResourceFileProperty& other) const;

private:
    QString m_fields[MAX_FIELD];
};
