#pragma once
// Document base of the single-document program: file name, title, modified flag and the
// notifications the views listen to. Saving and loading go through CArchive.
#include <QString>

#include <functional>

class CArchive;

class CDocument {
public:
    virtual ~CDocument() = default;

    // Empties the document; runs before a new document and before a file is loaded.
    virtual void DeleteContents() {}
    // New document: DeleteContents, no file name, unmodified. Returns true on success.
    virtual bool OnNewDocument();
    // Writes or reads the whole document.
    virtual void Serialize(CArchive& ar) = 0;

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    const QString& GetPathName() const { return m_pathName; }
    void SetPathName(const QString& path);
    // The title shown in the main window: the file name, or the default name of a new document.
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }

    // Asks every view to repaint (the views install the callback).
    void UpdateAllViews();
    std::function<void()> onUpdateAllViews;

    // Default name of a new, never saved document.
    static inline const QString kDefaultTitle = QStringLiteral("Vellam");

private:
    QString m_pathName;
    QString m_title = kDefaultTitle;
    bool m_modified = false;
};
