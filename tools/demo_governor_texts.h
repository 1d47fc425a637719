#pragma once
// The demo folder's governor text files: every table filled to its slots with short plain lines.
#include <string>
#include <vector>

// The lines of table t (0..21), one per slot.
std::vector<std::string> DemoGovernor_Texts(int table);
// Writes the 22 files into the current game folder.
bool DemoGovernor_WriteFiles();
