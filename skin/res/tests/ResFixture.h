#pragma once

#include "skin/dom/ComError.h"
#include "skin/res/ResException.h"
#include "skin/res/ResProvider.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// A provider, initialised, over res.xml texts written to a folder of the
// test's own, removed afterwards.
class ResTest : public testing::Test {
protected:
    ResTest();
    ~ResTest() override;

    // Writes the text to the named file of the folder; gives its path.
    std::string Write(const std::string& name, const std::string& text) const;
    // Writes the text as res.xml and loads it.
    void Load(const std::string& text);

    Res::CResNode& Node(const std::string& path) { return *provider.GetNode(path); }

    std::filesystem::path folder;
    Res::CResProvider provider;
};

// "COM 0x80020005" for the document access's failure of that code.
std::string ComFailureText(CComError::HResult code);

// What the call raised: a CResException's text, ComFailureText for the
// document access's failure, "" when it returned.
template <class Call> std::string FailureOf(Call&& call) {
    try {
        call();
        return "";
    } catch (const Res::CResException& error) {
        return error.what();
    } catch (const CComError& error) {
        return ComFailureText(error.Code());
    }
}

// An internal-check text: the check, then its own line number.
inline bool IsInternalCheck(const std::string& text, const std::string& check) {
    return text.starts_with(check + " [.\\resources:") && text.ends_with("]");
}
