#pragma once

class QFileDialog;

// Fits Qt's own open dialog to the program: no results files (".Кордива") in its list; its columns
// as wide as their content in every folder it shows; no type column (Qt writes "Folder" there in
// English in every language, and cuts the long file types); the side bar as wide as its places;
// the dialog as large as suits a list of files, within the screen; and under the list, when the
// folder shown holds names that are not UTF-8 (which Qt does not list), a line that says how many
// and how to rename them. Call before the dialog is shown.
void FitOwnOpenDialog(QFileDialog& dialog);
