#pragma once

#include "tools/skingen/ScreenLayout.h"

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace SkinGen {

// Puts the generated pictures together where the skin places them, with
// sample texts, so that a person can judge each window before the real
// windows exist.
class CPreviewComposer {
public:
    explicit CPreviewComposer(std::string skinFolder);

    QImage Table(int seatCount) const;
    QImage Lobby() const;
    QImage TournamentLobby() const;
    QImage Cashier() const;
    QImage Login() const;
    QImage About() const;
    QImage MessageBox() const;

    // Writes every preview as a PNG into a folder.
    void WriteAll(const std::string& folder) const;

private:
    QImage Load(const std::string& folder, const std::string& file) const;
    QImage Screen(const std::string& element,
                  const std::vector<std::pair<std::string, std::string>>& texts,
                  const std::function<bool(const ControlEntry&)>& shown = {}) const;
    void ResControls(QImage& image, const std::string& window,
                     const std::vector<std::string>& selected,
                     const std::vector<std::pair<std::string, std::string>>& texts = {}) const;
    void Seats(QPainter& painter, int seatCount) const;
    void Board(QPainter& painter) const;

    std::string folder_;
};

} // namespace SkinGen
