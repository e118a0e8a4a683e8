// Loads the linker library with dlopen, as a program outside the suite
// does, and prints what each operation answers: "name=result value".
//
//   parlance-linkerhost LIBRARY PNGFILE
#include "linkwelllinker.h"

#include <dlfcn.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Looks up one exported function by name and casts it to the type the caller spells out. Nothing
// checks that type against the library, so each signature below must match the exported function
// exactly. A name that is not found gives a null pointer.
template <class F>
F symbol(void* library, const char* name)
{
    return reinterpret_cast<F>(dlsym(library, name));
}

} // namespace

// Runs the operations in a fixed order and prints one line for each. A failed operation does not
// stop the run: its code is printed and the next one follows. Exit code 2 means too few arguments
// and 1 that the library or one of its functions could not be loaded.
int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    // RTLD_NOW resolves undefined functions here, so a missing dependency shows up as a failed
    // load and not in the middle of a later call.
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::printf("dlopen=%s\n", dlerror());
        return 1;
    }
    auto create = symbol<LinkwellLinker* (*)()>(library, "linkwelllinker_create");
    auto release = symbol<void (*)(LinkwellLinker*)>(library, "linkwelllinker_release");
    auto freeBlock = symbol<void (*)(void*)>(library, "linkwelllinker_free");
    auto connect = symbol<uint32_t (*)(LinkwellLinker*, const char* const*, int, const char*)>(library, "linkwelllinker_connect");
    auto read = symbol<uint32_t (*)(LinkwellLinker*, const char*, char**)>(library, "linkwelllinker_read_setting");
    auto write = symbol<uint32_t (*)(LinkwellLinker*, const char*, const char*)>(library, "linkwelllinker_write_user_setting");
    auto dir = symbol<uint32_t (*)(LinkwellLinker*, const char*, char**)>(library, "linkwelllinker_get_known_directory_path");
    auto file = symbol<uint32_t (*)(LinkwellLinker*, const char*, char**)>(library, "linkwelllinker_get_known_file_path");
    auto png = symbol<uint32_t (*)(LinkwellLinker*, const char*, uint32_t, uint32_t, uint32_t*, uint32_t*, uint32_t*, unsigned char**)>(
        library, "linkwelllinker_get_symbol_png");
    // All lookups are checked together before the first call, since calling through a null pointer
    // would crash.
    if (!create || !release || !freeBlock || !connect || !read || !write || !dir || !file || !png) {
        std::printf("symbols=missing\n");
        return 1;
    }
    // Prints an answer and hands its block back to the library's own free function. Callers store
    // the result in r first: with the call written as an argument beside value, value could be
    // read before the call had set it.
    auto text = [&](const char* name, uint32_t result, char* value) {
        std::printf("%s=%u %s\n", name, result, value ? value : "(null)");
        if (value)
            freeBlock(value);
    };
    LinkwellLinker* first = create();
    LinkwellLinker* second = create();
    char* value = nullptr;
    { const uint32_t r = read(first, "a/b", &value); text("readBeforeConnect", r, value); }
    const char* args[] = {"linkerhost", "--ignored"};
    std::printf("connect=%u\n", connect(first, args, 2, "Folionne2"));
    // Reset before each call, because text() has already freed the previous block; an operation
    // that leaves its output untouched would otherwise have a stale pointer printed and freed
    // again.
    value = nullptr;
    { const uint32_t r = read(second, "a/b", &value); text("secondNotConnected", r, value); }
    std::printf("write=%u\n", write(first, "Tests\\Linker\\Colour", "green"));
    value = nullptr;
    { const uint32_t r = read(first, "Tests/Linker/Colour", &value); text("readBack", r, value); }
    value = nullptr;
    { const uint32_t r = read(first, "Colour", &value); text("readNoSlash", r, value); }
    { const uint32_t r = read(first, "Tests/Linker/Colour", nullptr); text("readNullOutput", r, nullptr); }
    value = nullptr;
    { const uint32_t r = dir(first, "LexicalWordlists", &value); text("directory", r, value); }
    value = nullptr;
    { const uint32_t r = dir(first, "lexicalwordlists", &value); text("directoryLowerCase", r, value); }
    value = nullptr;
    { const uint32_t r = file(first, "LogFile", &value); text("file", r, value); }
    value = nullptr;
    { const uint32_t r = file(first, "NoSuchFile", &value); text("fileUnknown", r, value); }
    // The picture goes into the suite's temporary folder, which its picture
    // cache may read.
    std::string picture;
    {
        char* temp = nullptr;
        if (dir(first, "UserTemp", &temp) == 0 && temp) {
            picture = std::string(temp) + "/linker-test.png";
            freeBlock(temp);
            FILE* in = std::fopen(argv[2], "rb");
            FILE* out = std::fopen(picture.c_str(), "wb");
            char buffer[4096];
            size_t n;
            // If either file did not open, the condition stops before fread and nothing is copied.
            while (in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
                std::fwrite(buffer, 1, n, out);
            if (in)
                std::fclose(in);
            if (out)
                std::fclose(out);
        }
    }
    uint32_t w = 0, h = 0, size = 0;
    unsigned char* data = nullptr;
    const uint32_t bitmap = png(first, picture.c_str(), 400, 400, &w, &h, &size, &data);
    // Bytes 1 to 3 of a PNG file spell "PNG"; the size test comes first so that the comparison
    // stays inside the block.
    std::printf("bitmap=%u %ux%u %s\n", bitmap, w, h, data && size > 8 && std::memcmp(data + 1, "PNG", 3) == 0 ? "png" : "none");
    if (data)
        freeBlock(data);
    data = nullptr;
    // The narrower limit decides: a 100 x 50 picture in a 40 x 10 box is scaled by 0.2, giving 20
    // x 10.
    const uint32_t small = png(first, picture.c_str(), 40, 10, &w, &h, &size, &data);
    std::printf("bitmapSmall=%u %ux%u\n", small, w, h);
    if (data)
        freeBlock(data);
    data = nullptr;
    std::printf("missingPicture=%u\n", png(first, "/nowhere/none.png", 40, 40, &w, &h, &size, &data));
    std::printf("pngNullOutput=%u\n", png(first, picture.c_str(), 40, 40, &w, nullptr, &size, &data));
    release(second);
    release(first);
    // _Exit skips destructors and exit handlers and need not flush stdio, so output still buffered
    // for a pipe could be lost without this flush.
    std::fflush(stdout);
    // The library's application object lives until the process ends.
    std::_Exit(0);
}
