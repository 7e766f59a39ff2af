#pragma once
// Document base of the single-document program: file name, title, modified flag and the
// notifications the views listen to. Saving and loading go through CArchive.
#include "platform/core/FileStamp.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

class CArchive;
class QIODevice;
enum class SafeWriteResult;

// Outcome of opening or saving a document file; the user interface turns it into a message.
enum class DocumentFileResult {
    Ok,
    CannotOpen, // the file does not exist, is not a regular file or cannot be read
    FormatError, // the file is damaged or not a document of this program
    CannotSave, // the file (or its temporary copy) cannot be created or written
    DiskFull, // the disk ran out of space while saving
    NotRegularFile, // a folder, device or pipe is where the file would go; it was left alone
    NameTooLong, // the file name is longer than the system allows
};

// The program's message for a failed open or save ("Unexpected file format." ...); empty for Ok.
QString DocumentFileMessage(DocumentFileResult result);
// The result of saving a file that SafeFileWriter wrote with that result.
DocumentFileResult SaveResultOf(SafeWriteResult written);

class CDocument {
public:
    virtual ~CDocument() = default;

    // Empties the document; runs before a new document and before a file is loaded.
    virtual void DeleteContents() { }
    // New document: DeleteContents, no file name, unmodified. Returns true on success.
    virtual bool OnNewDocument();
    // Writes or reads the whole document.
    virtual void Serialize(CArchive& ar) = 0;

    // Opens an experiment file: DeleteContents, then the file's contents. A file of length 0 opens
    // as a new document. A file that cannot be opened changes nothing; a damaged file leaves a new
    // document with the default title. On success the document takes the path and is unmodified,
    // unless OnLoaded changed what was read.
    DocumentFileResult OpenDocumentFile(const QString& path);
    // Saves through SafeFileWriter, so a failed save keeps the previous file; DiskFull when the
    // disk ran out of space, NotRegularFile or NameTooLong when path cannot be a file, CannotSave
    // for any other failure. On success the document takes the path and is unmodified.
    DocumentFileResult SaveDocumentFile(const QString& path);

    // Whether the document's file exists and is no longer the one it was opened from or last saved
    // to (another window or program has written it since).
    bool FileChangedOnDisk() const;

    // The stream level of the two above, without file names: LoadDocument empties the document,
    // reads it (nothing when the device is empty) and on a format error leaves a new document; the
    // document is then modified only when OnLoaded changed it. StoreDocument writes the whole
    // document. Both report failures instead of throwing. A file (any device but a sequential one)
    // is read whole in one step and then parsed from memory; one larger than kMaxDocumentFileSize
    // is refused as a format error unread.
    DocumentFileResult LoadDocument(QIODevice& device);
    DocumentFileResult StoreDocument(QIODevice& device);
    // LoadDocument from bytes in memory: an empty stream loads as a new document.
    DocumentFileResult LoadDocument(QByteArrayView bytes);

    // Far beyond any record the program writes (about 270 kB with every experiment and analysis,
    // and 34 bytes more for each curve-fit trial).
    static constexpr qint64 kMaxDocumentFileSize = 16 * 1024 * 1024;

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true)
    {
        const bool changed = modified != m_modified;
        m_modified = modified;
        if (changed && onModifiedChanged)
            onModifiedChanged(modified);
    }
    // Called whenever the modified flag changes (the main window's title shows it).
    std::function<void(bool modified)> onModifiedChanged;

    const QString& GetPathName() const { return m_pathName; }
    // Names the document's file (and its title); the file as it is now is the one
    // FileChangedOnDisk compares with.
    void SetPathName(const QString& path);
    // The title shown in the main window: the file name, or the default name of a new document.
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }

    // Asks every view to repaint (the views install the callback).
    void UpdateAllViews();
    std::function<void()> onUpdateAllViews;

    // Default name of a new, never saved document.
    static inline const QString kDefaultTitle = QStringLiteral("Vellam");

protected:
    // After a whole document has been read: brings what was read in line with what the program makes
    // of it. True when that changed the document.
    virtual bool OnLoaded() { return false; }

private:
    // Reads the document from ar into the emptied document; on a format error leaves a new one.
    DocumentFileResult LoadFrom(CArchive& ar);
    // After a successful save: the document is that file and unmodified.
    void TakeFileName(const QString& path);

    QString m_pathName;
    FileStamp m_fileStamp; // the file at m_pathName as it was opened or saved
    QString m_title = kDefaultTitle;
    bool m_modified = false;
};
