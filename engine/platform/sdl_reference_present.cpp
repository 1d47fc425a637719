#include "engine/platform/sdl_reference_present.h"

#include <SDL.h>

#include <cstring>

struct SdlPresentReferenceState {
    SDL_Surface* source = nullptr;
    SDL_Surface* target = nullptr;
};

SdlPresentReference::SdlPresentReference(const Surface& picture, const Palette& palette)
    : state_(std::make_unique<SdlPresentReferenceState>()) {
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (!source || !target) {
        SDL_FreeSurface(source);
        SDL_FreeSurface(target);
        return;
    }
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {palette[i].red, palette[i].green, palette[i].blue, 255};
    SDL_SetPaletteColors(source->format->palette, colours, 0, 256);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(static_cast<uint8_t*>(source->pixels) + y * source->pitch,
                    picture.memory.data() + y * picture.pitch, picture.width);
    state_->source = source;
    state_->target = target;
}

SdlPresentReference::~SdlPresentReference() {
    SDL_FreeSurface(state_->source);
    SDL_FreeSurface(state_->target);
}

bool SdlPresentReference::Blit() {
    return state_->source && SDL_BlitSurface(state_->source, nullptr, state_->target, nullptr) == 0;
}
