#pragma once
// Reading the program's text tables back in tests, as a spreadsheet or a CSV reader would: lines
// split into cells, numbers read with "." as decimal point.
#include <gtest/gtest.h>

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The non-empty lines of text, each split into cells at sep (numeric tables need no quoting).
inline QList<QStringList> SplitTable(const QString& text, QChar sep)
{
    QList<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows.append(line.split(sep));
    return rows;
}

// A cell's number; a failure when the cell is not one.
inline double CellNumber(const QString& cell)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(cell, &ok);
    EXPECT_TRUE(ok) << cell.toStdString();
    return value;
}
