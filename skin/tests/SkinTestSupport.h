#pragma once

#include "skin/SkinResources.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// What a skin call raised: the text of a std::exception, "COM <code>" for a
// CComError, "nothing" when it returned.
inline std::string Outcome(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    } catch (const CComError& error) {
        return "COM " + error.ErrorMessage();
    }
    return "nothing";
}

// The skin read error about `file`, with or without a detail.
inline std::string ReadError(const std::string& file, const std::string& detail) {
    return "Error reading " + file + ".\n" + (detail.empty() ? "" : detail + "\n") +
           "Check that the file exists and has correct format.";
}

// What a skin file needs to load: the common folders img/, icons/, snd/ and
// txt/, and empty sound lists.
inline const std::string MinimalResources = R"(
  <resources path="">
    <resource type="img" path="img"/><resource type="icon" path="icons"/>
    <resource type="sound" path="snd"/><resource type="text" path="txt"/>
  </resources>
  <sounds><actions/></sounds>)";

// A skin folder made for one test and removed after it.
class CSkinFolder {
public:
    std::string Path() const { return m_folder.path().toStdString() + "/"; }
    std::string SkinFile() const { return Path() + "Resources.xml"; }

    // Writes a file below the folder (its sub-folders made) and gives its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = Path() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    QTemporaryDir m_folder;
};
