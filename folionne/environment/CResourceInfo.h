#pragma once
#include <QString>
#include <QtGlobal>

// One picture of a picture package as its listing describes it: ten text
// fields (file name, root folder, relative folder, file size, release date,
// MD5 hash and four user fields; numbers as decimal text).
class CResourceInfo
{
public:
    enum Field { FileName = 0, RootDir, RelativeDir, FileSize, ReleaseDate, Md5Hash, User1, User2, User3, User4 };
    static constexpr int FieldCount = 10;

    CResourceInfo();
    CResourceInfo(const CResourceInfo& other);
    CResourceInfo& operator=(const CResourceInfo& other);
    virtual ~CResourceInfo();

    virtual void SetField(int index, const QString& text);
    virtual void SetFields(const QString& line);
    virtual void SetFilename(const QString& text) { SetField(FileName, text); }
    virtual void SetRootDir(const QString& text) { SetField(RootDir, text); }
    virtual void SetRelativeDir(const QString& text) { SetField(RelativeDir, text); }
    virtual void SetFilesize(qint64 size);
    virtual void SetReleaseDate(const QString& text) { SetField(ReleaseDate, text); }
    virtual void SetReleaseDate(quint32 date);
    virtual void SetMD5Hash(const QString& text) { SetField(Md5Hash, text); }
    virtual void SetUser1(const QString& text) { SetField(User1, text); }
    virtual void SetUser2(const QString& text) { SetField(User2, text); }
    virtual void SetUser3(const QString& text) { SetField(User3, text); }
    virtual void SetUser4(const QString& text) { SetField(User4, text); }
    virtual QString GetString() const;
    virtual QString GetField(int index) const;
    virtual bool operator==(const CResourceInfo& other) const;
    virtual bool operator!=(const CResourceInfo& other) const { return !(*this == other); }
    virtual QString GetAbsoluteDir() const;
    virtual QString GetRelativeDir() const { return GetField(RelativeDir); }
    virtual QString GetAbsoluteFilePath() const;
    virtual QString GetRelativeFilePath() const;
    virtual QString GetRootDir() const { return GetField(RootDir); }
    virtual qint64 GetFileSize() const;
    virtual QString GetFileName() const { return GetField(FileName); }
    virtual QString GetReleaseDate() const { return GetField(ReleaseDate); }
    virtual QString GetMD5Hash() const { return GetField(Md5Hash); }
    virtual QString GetUser1() const { return GetField(User1); }
    virtual QString GetUser2() const { return GetField(User2); }
    virtual QString GetUser3() const { return GetField(User3); }
    virtual QString GetUser4() const { return GetField(User4); }
    virtual bool IsOlderReleaseThan(const QString& date) const;
    virtual bool IsOlderReleaseThan(const CResourceInfo& other) const;
    virtual bool IsSameReleaseTo(const QString& date) const;
    virtual bool IsSameReleaseTo(const CResourceInfo& other) const;
    virtual bool HasDifferentMD5Than(const QString& hash) const;
    virtual bool HasDifferentMD5Than(const CResourceInfo& other) const;

    // A number in C notation ("0x" hexadecimal, a leading "0" octal) as an
    // unsigned 32-bit value; text that is no number gives 0, and a value too
    // large for 32 bits gives 0xFFFFFFFF.
    static quint32 ParseUnsigned(const QString& text);

    void AllocatePaths();
    void FreePaths();
    void Assign(const CResourceInfo& other);

private:
    QString* m_paths = nullptr;
};
