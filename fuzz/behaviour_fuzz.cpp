// Saved behaviour trees: the input is a u32 record count, the saved current serial, then the
// records. A tree that loads is numbered and saved as the game saves it, and that image must load
// and save again as the same bytes.
#include <cstdint>
#include <vector>

#include "engine/core/wire.h"
#include "fuzz/fuzz_support.h"
#include "runtime/behaviour.h"
#include "runtime/behaviour_save.h"

namespace {
std::vector<uint8_t> Save(BehaviourNode& root) {
    gBehaviourSerial = 0;
    Behav_NumberNodes(&root);
    Writer out;
    Behav_SaveTree(out, root.firstChild, root.childCount);
    return out.take();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in({data, size});
    const uint32_t count = in.u32();
    const int32_t current = in.i32();
    if (!in.ok()) return 0;
    BehaviourNode root{};
    bool loaded = Behav_LoadObjectTree(in, &root, count, current);
    if (!loaded && root.childCount != 0) Fuzz_Mismatch("a refused tree was kept");
    if (loaded) {
        std::vector<uint8_t> first = Save(root);
        const uint32_t topCount = root.childCount;
        Reader again(first);
        if (!Behav_LoadObjectTree(again, &root, topCount, -1)) Fuzz_Mismatch("the saved tree does not load");
        if (Save(root) != first) Fuzz_Mismatch("tree records");
    }
    Behav_TrimToDepth(&root, 0);
    return 0;
}
