#pragma once
// The linker's C interface, for programs that cannot use its C++ class.
// Texts are UTF-8; every text or byte block the library hands out is freed
// with linkwelllinker_free. The results are those of CBridgeLinker.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct LinkwellLinker LinkwellLinker;

LinkwellLinker* linkwelllinker_create(void);
void linkwelllinker_release(LinkwellLinker* linker);
void linkwelllinker_free(void* block);

uint32_t linkwelllinker_connect(LinkwellLinker* linker, const char* const* arguments, int count,
                                const char* moduleName);
uint32_t linkwelllinker_read_setting(LinkwellLinker* linker, const char* settingPath, char** value);
uint32_t linkwelllinker_write_user_setting(LinkwellLinker* linker, const char* settingPath, const char* value);
uint32_t linkwelllinker_get_known_directory_path(LinkwellLinker* linker, const char* directoryId, char** value);
uint32_t linkwelllinker_get_known_file_path(LinkwellLinker* linker, const char* fileId, char** value);
uint32_t linkwelllinker_get_symbol_png(LinkwellLinker* linker, const char* symbolPath, uint32_t maxWidth,
                                       uint32_t maxHeight, uint32_t* pngWidth, uint32_t* pngHeight,
                                       uint32_t* pngDataSize, unsigned char** pngData);

#ifdef __cplusplus
}
#endif
