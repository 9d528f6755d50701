#pragma once

#include "skin/richedit/RtfDocument.h"

class QTextCharFormat;
class QTextCursor;

// Inserts what the RTF reader read at the cursor: the first paragraph goes
// into the cursor's block, each further one into a new block with its
// alignment; every run takes the base format with its own changes.
void InsertRtfDocument(QTextCursor& cursor, const CRtfDocument& document,
                       const QTextCharFormat& base);
