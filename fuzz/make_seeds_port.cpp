/*
 * Writes seeds for three port readers: town biographies, the side bar's framed text and the port
 * screen's layout windows. Each folder is created before its files are saved, because the local
 * Save only opens the path and writes the bytes.
 */
#include "fuzz/make_seeds_port.h"

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "port/port_info_text.h"
#include "tools/demo_port.h"

namespace {
// The bytes are written unchanged in binary mode; the path's folder must already exist.
void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

void PortSeeds(const std::filesystem::path& corpus) {
    const std::filesystem::path folder = corpus / "town_text";
    std::filesystem::create_directories(folder);
    // The biography text is converted to code page 1252 and has a CRLF between its two sentences.
    Save(folder / "two_lines.txt", Port_BiographyFile(Text_ToCp1252("La Havane fut fondée au bord d'une baie "
                                                                    "profonde.\r\nSes forts gardent la flotte de "
                                                                    "l'argent.")));
    Save(folder / "empty_text.txt", Port_BiographyFile(""));
    // A single byte that does not go through Port_BiographyFile.
    Save(folder / "one_byte.txt", {'A'});

    const std::filesystem::path framed = corpus / "framed_text";
    std::filesystem::create_directories(framed);
    Save(framed / "havana.txt", DemoPort_FramedText());
    Save(framed / "empty.txt", {});
    // A NUL byte in the middle of the text, followed by a final newline.
    Save(framed / "nul_inside.txt", {'A', 0, 'B', '\n'});

    const std::filesystem::path windows = corpus / "layout_window";
    std::filesystem::create_directories(windows);
    Save(windows / "port.kxt", DemoPort_Layout());
}
