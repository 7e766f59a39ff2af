#pragma once
// Icons from PNG files the program carries. QIcon::addFile asks every image plugin in turn what
// each file is (loading all of them) and then reads it; these files are known to be PNG, so they
// are read as such and nothing else is loaded.
#include <QIcon>
#include <QStringList>

// One picture per file; a file that cannot be read is left out.
QIcon ReadPngIcon(const QStringList& files);
