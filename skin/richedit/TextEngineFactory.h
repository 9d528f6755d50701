#pragma once

#include <functional>
#include <memory>

class QTextDocument;

// Where the text panes get their text engine. The factory may fail (null),
// and a pane without an engine then refuses to be created; tests put a
// failing factory in to see that.
using TextEngineFactory = std::function<std::unique_ptr<QTextDocument>()>;

std::unique_ptr<QTextDocument> CreateTextEngine();
// Null goes back to the plain QTextDocument.
void SetTextEngineFactory(TextEngineFactory factory);
