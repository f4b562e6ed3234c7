#pragma once

#include <QByteArray>
#include <QString>

// How many entries of `folder` (the file system's bytes) have names that are not UTF-8, such as
// names in DOS (CP866) bytes: Qt's dialog leaves those out without a word. 0 for a folder that
// cannot be read.
int CountNamesNotUtf8(const QByteArray& folder);

// The line under the dialog's list that tells of them and how to rename them; empty for none.
QString NamesNotShownNote(int count);
