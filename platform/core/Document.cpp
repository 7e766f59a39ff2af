#include "platform/core/Document.h"

#include <QFileInfo>

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_pathName.clear();
    m_title = kDefaultTitle;
    m_modified = false;
    return true;
}

void CDocument::SetPathName(const QString& path)
{
    m_pathName = path;
    m_title = path.isEmpty() ? kDefaultTitle : QFileInfo(path).fileName();
}

void CDocument::UpdateAllViews()
{
    if (onUpdateAllViews)
        onUpdateAllViews();
}
