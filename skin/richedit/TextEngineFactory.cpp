/*
 * Keeps one replaceable factory for the whole process; while it is empty, CreateTextEngine makes a
 * plain QTextDocument.
 */
#include "skin/richedit/TextEngineFactory.h"

#include <QTextDocument>

namespace {

TextEngineFactory& Factory() {
    static TextEngineFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<QTextDocument> CreateTextEngine() {
    if (Factory())
        return Factory()();
    return std::make_unique<QTextDocument>();
}

void SetTextEngineFactory(TextEngineFactory factory) {
    Factory() = std::move(factory);
}
