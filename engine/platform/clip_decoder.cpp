/*
 * Decodes Smacker clips with FFmpeg, reading through a caller's reader or through a private copy
 * of a memory block. Open checks the header's frame tables against the file size, opens the
 * container through custom I/O callbacks, takes the first Smacker video stream, and records every
 * audio stream as a track. Clip_DecodeFrame decodes forward until the frame held matches the
 * caller's current frame. Audio packets met on the way are decoded into per-track interleaved PCM,
 * which Clip_TakeSound hands over. Clip_FrameDue and Clip_NextFrame pace playback from the open
 * time and the frame period. Frames only move forward; nothing is decoded twice.
 */
#include "engine/platform/clip_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include "engine/core/wire.h"
#include "engine/platform/clock.h"

namespace {
// The size of the buffer handed to the AVIO context, which FFmpeg fills through ReadInput.
constexpr int kIoBufferSize = 16384;
// The format's own limit on its frame count.
constexpr int64_t kMaxFrames = 0xFFFFFF;
// The Smacker header: the frame count at 12, the flags at 20 (bit 0: a ring frame follows the
// last), the size of the packed trees at 52, then a 4-byte size and a 1-byte type for every frame,
// then the trees.
constexpr size_t kSmackerHeaderSize = 104;
constexpr size_t kFrameCountAt = 12;
constexpr size_t kFlagsAt = 20;
constexpr size_t kTreesSizeAt = 52;
constexpr uint32_t kRingFrameFlag = 1;
constexpr uint64_t kFrameTableEntrySize = 5;

// The opaque pointer of the I/O callbacks. The position is tracked here because SEEK_CUR needs it
// and the reader does not report one.
struct ClipInput {
    ClipReader reader;
    uint64_t position = 0;
};

// One audio stream. Its format is filled even when no decoder is opened, and pcm grows until
// Clip_TakeSound empties it.
struct ClipTrack {
    int stream = -1;
    AVCodecContext* codec = nullptr;  // null unless the clip was opened with sound
    WaveFormat format;
    std::vector<uint8_t> pcm;
};

int ReadInput(void* opaque, uint8_t* buffer, int size) {
    auto* input = static_cast<ClipInput*>(opaque);
    int64_t count = input->reader.read({buffer, static_cast<size_t>(size)});
    // A reader error becomes EIO and a zero count becomes end of file.
    if (count < 0) return AVERROR(EIO);
    if (count == 0) return AVERROR_EOF;
    // Clamped so that a reader claiming more bytes than asked cannot move position past what was
    // delivered.
    count = std::min<int64_t>(count, size);
    input->position += static_cast<uint64_t>(count);
    return static_cast<int>(count);
}

int64_t SeekInput(void* opaque, int64_t offset, int whence) {
    auto* input = static_cast<ClipInput*>(opaque);
    // AVSEEK_SIZE asks for the total size, not a move.
    if (whence & AVSEEK_SIZE) return static_cast<int64_t>(input->reader.size);
    int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = static_cast<int64_t>(input->position); break;
        case SEEK_END: base = static_cast<int64_t>(input->reader.size); break;
        default: return AVERROR(EINVAL);
    }
    // This refuses a sum that would overflow, and any target before the start. For example, size
    // 1000 with SEEK_END and offset -104 gives 896.
    if (offset > INT64_MAX - base || base + offset < 0) return AVERROR(EINVAL);
    uint64_t target = static_cast<uint64_t>(base + offset);
    // The position changes only when the reader accepts the target.
    if (!input->reader.seek(target)) return AVERROR(EIO);
    input->position = target;
    return static_cast<int64_t>(target);
}

ClipReader MemoryReader(std::span<const uint8_t> bytes) {
    // The bytes are copied, so the caller's span may go away after opening. Read and seek share
    // one position through the shared pointer.
    auto data = std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end());
    auto position = std::make_shared<uint64_t>(0);
    ClipReader reader;
    reader.size = data->size();
    reader.read = [data, position](std::span<uint8_t> buffer) -> int64_t {
        // With 10 bytes, position 7 and a 16-byte buffer, 3 bytes are copied; at the end this
        // returns 0.
        size_t count = std::min<uint64_t>(buffer.size(), data->size() - *position);
        if (count == 0) return 0;
        std::memcpy(buffer.data(), data->data() + *position, count);
        *position += count;
        return static_cast<int64_t>(count);
    };
    reader.seek = [data, position](uint64_t target) {
        // A target equal to the size is allowed; a read from there returns 0.
        if (target > data->size()) return false;
        *position = target;
        return true;
    };
    return reader;
}

// Fills the buffer from the reader's current position; false when the bytes run out first.
bool ReadFully(ClipReader& reader, std::span<uint8_t> buffer) {
    while (!buffer.empty()) {
        int64_t count = reader.read(buffer);
        // A count of zero or less means no more bytes, so the loop ends instead of spinning.
        if (count <= 0) return false;
        buffer = buffer.subspan(std::min<size_t>(static_cast<size_t>(count), buffer.size()));
    }
    return true;
}

// FFmpeg indexes every frame the header announces and takes room for the trees it announces
// before it reads either, so a short file claiming millions of frames or a gigabyte of trees is
// refused here: the file must hold the header's frame tables and trees.
bool FrameTablesFit(ClipReader& reader) {
    std::array<uint8_t, kSmackerHeaderSize> header{};
    // The header is read at the reader's current position, and then the reader seeks back to 0 so
    // the container opens from the start.
    if (reader.size < kSmackerHeaderSize || !ReadFully(reader, header) || !reader.seek(0)) return false;
    uint64_t frames = Wire_LoadU32(header.data() + kFrameCountAt);
    // A ring frame adds one more table entry.
    if (Wire_LoadU32(header.data() + kFlagsAt) & kRingFrameFlag) ++frames;
    // In 64 bits, so no 32-bit values can overflow it. For example, 100 frames and 2000 tree bytes
    // need 2500 bytes after the header.
    const uint64_t tables = frames * kFrameTableEntrySize + Wire_LoadU32(header.data() + kTreesSizeAt);
    // The subtraction cannot wrap, since the size was checked to be at least the header size.
    return tables <= reader.size - kSmackerHeaderSize;
}

// Only unsigned 8-bit and signed 16-bit samples, packed or planar; AppendPcm drops frames in any
// other format.
bool PcmFormat(int format) {
    return format == AV_SAMPLE_FMT_U8 || format == AV_SAMPLE_FMT_S16 || format == AV_SAMPLE_FMT_U8P ||
           format == AV_SAMPLE_FMT_S16P;
}

// Appends the frame's samples, interleaved, in the frame's own sample size.
void AppendPcm(std::vector<uint8_t>& pcm, const AVFrame* frame) {
    if (!PcmFormat(frame->format)) return;
    auto format = static_cast<AVSampleFormat>(frame->format);
    size_t bytes = static_cast<size_t>(av_get_bytes_per_sample(format));
    // A channel count of zero or less is treated as one.
    size_t channels = static_cast<size_t>(std::max(frame->ch_layout.nb_channels, 1));
    size_t samples = static_cast<size_t>(std::max(frame->nb_samples, 0));
    if (!av_sample_fmt_is_planar(format)) {
        // Packed samples already lie interleaved in the first plane.
        pcm.insert(pcm.end(), frame->data[0], frame->data[0] + samples * channels * bytes);
        return;
    }
    // Planar samples are interleaved sample by sample: for stereo S16P, sample i puts 2 bytes from
    // plane 0 and then 2 bytes from plane 1. Only as many channels as the frame has data pointers
    // are read.
    for (size_t i = 0; i < samples; ++i)
        for (size_t c = 0; c < channels && c < AV_NUM_DATA_POINTERS; ++c)
            pcm.insert(pcm.end(), frame->data[c] + i * bytes, frame->data[c] + (i + 1) * bytes);
}

AVCodecContext* OpenCodec(const AVStream* stream) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context) return nullptr;
    // The clip threads run one decode at a time; FFmpeg's own threads would only add to them.
    context->thread_count = 1;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 || avcodec_open2(context, codec, nullptr) < 0)
        avcodec_free_context(&context);
    return context;
}

void QuietFfmpeg() {
    static std::once_flag once;
    // Once per process, across threads; the quiet log level applies to all FFmpeg use.
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}
}  // namespace

// Owns every FFmpeg object of one clip. The destructor frees the codecs, frames and packet, then
// closes the format. With custom I/O, closing leaves the AVIO context open, so the context and its
// current buffer are freed last.
struct ClipDecoder {
    ~ClipDecoder() {
        for (ClipTrack& track : tracks) avcodec_free_context(&track.codec);
        avcodec_free_context(&video);
        av_frame_free(&frame);
        av_frame_free(&soundFrame);
        av_packet_free(&packet);
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }

    ClipInput input;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* soundFrame = nullptr;
    int videoStream = -1;
    // Set when no packet is left; the video decoder has then been sent its flush.
    bool drained = false;
    std::vector<ClipTrack> tracks;
    int32_t width = 0;
    int32_t height = 0;
    int32_t frameCount = 0;
    // The frame the caller is at, never past frameCount - 1.
    int32_t current = 0;
    // The index of the frame now held in frame, or -1 before any decode.
    int32_t decoded = -1;
    // One frame's duration in microseconds, from the stream's time base.
    uint64_t periodMicros = 0;
    // The clock at open; Clip_FrameDue measures from here.
    uint32_t openTicks = 0;
    // Taken from the most recent decoded frame.
    Palette palette{};
};

namespace {
// On failure, whatever was allocated stays in the clip for its destructor to free.
bool OpenContainer(ClipDecoder& clip) {
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    if (!buffer) return false;
    clip.io = avio_alloc_context(buffer, kIoBufferSize, 0, &clip.input, ReadInput, nullptr, SeekInput);
    if (!clip.io) {
        av_free(buffer);
        return false;
    }
    clip.format = avformat_alloc_context();
    if (!clip.format) return false;
    clip.format->pb = clip.io;
    // Marks the I/O as the caller's own, so closing the format does not free it.
    clip.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // No probing: the Smacker reader is the only one a clip file reaches.
    return avformat_open_input(&clip.format, nullptr, av_find_input_format("smk"), nullptr) == 0;
}

// Only the first Smacker video stream is considered; if it breaks a limit, the open fails without
// looking further.
bool OpenVideo(ClipDecoder& clip) {
    for (unsigned i = 0; i < clip.format->nb_streams; ++i) {
        const AVStream* stream = clip.format->streams[i];
        if (stream->codecpar->codec_id != AV_CODEC_ID_SMACKVIDEO) continue;
        // The frame count is nb_frames when given, else the duration in time-base units.
        int64_t frames = stream->nb_frames > 0 ? stream->nb_frames : stream->duration;
        // One time-base unit in microseconds; a base of 1/15 gives 66667.
        int64_t period = av_rescale_q(1, stream->time_base, {1, 1000000});
        const AVCodecParameters* par = stream->codecpar;
        if (frames < 1 || frames > kMaxFrames || period < 0) return false;
        if (par->width < 1 || par->height < 1 || par->width > kMaxSurfaceSide || par->height > kMaxSurfaceSide)
            return false;
        clip.videoStream = static_cast<int>(i);
        clip.frameCount = static_cast<int32_t>(frames);
        clip.periodMicros = static_cast<uint64_t>(period);
        clip.width = par->width;
        clip.height = par->height;
        clip.video = OpenCodec(stream);
        return clip.video != nullptr;
    }
    return false;
}

// Every audio stream becomes a track, so track formats are known even without sound. The bit depth
// is 16 only when the coded depth is 16, else 8.
void OpenTracks(ClipDecoder& clip, bool withSound) {
    for (unsigned i = 0; i < clip.format->nb_streams; ++i) {
        const AVStream* stream = clip.format->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO) continue;
        ClipTrack track;
        track.stream = static_cast<int>(i);
        track.format.channels = static_cast<uint16_t>(stream->codecpar->ch_layout.nb_channels);
        track.format.sampleRate = static_cast<uint32_t>(stream->codecpar->sample_rate);
        track.format.bitsPerSample = stream->codecpar->bits_per_coded_sample == 16 ? 16 : 8;
        if (withSound) track.codec = OpenCodec(stream);
        clip.tracks.push_back(std::move(track));
    }
}

// The unique pointer frees a half-opened clip on any failure. On success the caller owns the clip
// and frees it with Clip_Close. The table check runs before FFmpeg reads the file.
ClipDecoder* Open(ClipReader reader, bool withSound) {
    QuietFfmpeg();
    auto clip = std::make_unique<ClipDecoder>();
    clip->input.reader = std::move(reader);
    if (!FrameTablesFit(clip->input.reader) || !OpenContainer(*clip) || !OpenVideo(*clip)) return nullptr;
    OpenTracks(*clip, withSound);
    clip->packet = av_packet_alloc();
    clip->frame = av_frame_alloc();
    clip->soundFrame = av_frame_alloc();
    if (!clip->packet || !clip->frame || !clip->soundFrame) return nullptr;
    clip->openTicks = Sys_GetTicks();
    return clip.release();
}

void DecodeSound(ClipDecoder& clip, ClipTrack& track) {
    // A track without a decoder ignores its packets; otherwise every frame the packet yields is
    // appended.
    if (!track.codec || avcodec_send_packet(track.codec, clip.packet) < 0) return;
    while (avcodec_receive_frame(track.codec, clip.soundFrame) == 0) {
        AppendPcm(track.pcm, clip.soundFrame);
        av_frame_unref(clip.soundFrame);
    }
}

// Reads the next packet and hands it to its decoder; false once the file has nothing more or a
// video packet is refused.
bool FeedPacket(ClipDecoder& clip) {
    if (clip.drained) return false;
    // At the end of the file, a null packet flushes the video decoder. The first such call returns
    // true so that DecodeNextFrame can receive the frames still held; later calls return false.
    if (av_read_frame(clip.format, clip.packet) < 0) {
        clip.drained = true;
        avcodec_send_packet(clip.video, nullptr);
        return true;
    }
    bool fed = true;
    if (clip.packet->stream_index == clip.videoStream) {
        // Only a refused video packet stops decoding; refused audio packets are dropped quietly.
        fed = avcodec_send_packet(clip.video, clip.packet) == 0;
    } else {
        for (ClipTrack& track : clip.tracks)
            if (track.stream == clip.packet->stream_index) DecodeSound(clip, track);
    }
    // The packet is reused for every read, so its data is released each time.
    av_packet_unref(clip.packet);
    return fed;
}

// A frame is accepted only as PAL8 at the stream's size. The palette is rebuilt from the frame's
// 32-bit entries, red from bits 16 to 23: 0x00FF8040 becomes {0xFF, 0x80, 0x40, 0}.
bool UsableFrame(ClipDecoder& clip) {
    const AVFrame* frame = clip.frame;
    if (frame->format != AV_PIX_FMT_PAL8 || !frame->data[0] || !frame->data[1]) return false;
    if (frame->width != clip.width || frame->height != clip.height || frame->linesize[0] < frame->width) return false;
    for (size_t i = 0; i < clip.palette.size(); ++i) {
        uint32_t argb;
        std::memcpy(&argb, frame->data[1] + 4 * i, sizeof argb);
        clip.palette[i] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                           static_cast<uint8_t>(argb), 0};
    }
    return true;
}

// EAGAIN means the decoder needs input, so one packet is fed and the receive is tried again. Any
// other error, or nothing left to feed, ends with false.
bool DecodeNextFrame(ClipDecoder& clip) {
    for (;;) {
        av_frame_unref(clip.frame);
        int result = avcodec_receive_frame(clip.video, clip.frame);
        if (result == 0) return UsableFrame(clip);
        if (result != AVERROR(EAGAIN) || !FeedPacket(clip)) return false;
    }
}
}  // namespace

// The bytes are copied, so the span need not outlive the clip.
ClipDecoder* Clip_OpenMemory(std::span<const uint8_t> bytes, bool withSound) {
    return Open(MemoryReader(bytes), withSound);
}

ClipDecoder* Clip_OpenReader(ClipReader reader, bool withSound) {
    // Both callbacks are required, since the I/O callbacks call each one.
    if (!reader.read || !reader.seek) return nullptr;
    return Open(std::move(reader), withSound);
}

void Clip_Close(ClipDecoder* clip) { delete clip; }

int32_t Clip_Width(const ClipDecoder* clip) { return clip->width; }
int32_t Clip_Height(const ClipDecoder* clip) { return clip->height; }
int32_t Clip_FrameCount(const ClipDecoder* clip) { return clip->frameCount; }
int32_t Clip_CurrentFrame(const ClipDecoder* clip) { return clip->current; }

bool Clip_FrameDue(const ClipDecoder* clip) {
    // Ticks are milliseconds. With a period of 66667 and current frame 3, the frame is due once
    // 201 ms have passed.
    uint64_t elapsedMicros = static_cast<uint64_t>(Sys_GetTicks() - clip->openTicks) * 1000;
    return elapsedMicros >= static_cast<uint64_t>(clip->current) * clip->periodMicros;
}

bool Clip_DecodeFrame(ClipDecoder* clip, std::span<uint8_t> pixels, int32_t width, int32_t height, int32_t pitch) {
    // The buffer must hold (height - 1) * pitch + width bytes; 320 by 200 with pitch 320 needs
    // 64000.
    if (width < 0 || height < 0 || pitch < width) return false;
    if (height > 0 &&
        pixels.size() < static_cast<size_t>(height - 1) * static_cast<size_t>(pitch) + static_cast<size_t>(width))
        return false;
    // This decodes forward until decoded reaches current. A failure leaves decoded at the last
    // frame it reached.
    while (clip->decoded < clip->current) {
        if (!DecodeNextFrame(*clip)) return false;
        ++clip->decoded;
    }
    // Only the overlap of the buffer and the clip is copied; the rest of the buffer is left
    // untouched.
    size_t columns = static_cast<size_t>(std::min(width, clip->width));
    int32_t rows = std::min(height, clip->height);
    for (int32_t y = 0; y < rows; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch),
                    clip->frame->data[0] + static_cast<ptrdiff_t>(y) * clip->frame->linesize[0], columns);
    return true;
}

const Palette& Clip_Palette(const ClipDecoder* clip) { return clip->palette; }

void Clip_NextFrame(ClipDecoder* clip) {
    // This stops at the last frame, so playing past the end keeps showing it.
    if (clip->current < clip->frameCount - 1) ++clip->current;
}

int32_t Clip_TrackCount(const ClipDecoder* clip) { return static_cast<int32_t>(clip->tracks.size()); }

WaveFormat Clip_TrackFormat(const ClipDecoder* clip, int32_t track) {
    // An out-of-range track gives an empty format.
    if (track < 0 || track >= Clip_TrackCount(clip)) return {};
    return clip->tracks[static_cast<size_t>(track)].format;
}

std::vector<uint8_t> Clip_TakeSound(ClipDecoder* clip, int32_t track) {
    if (track < 0 || track >= Clip_TrackCount(clip)) return {};
    // Hands over the PCM gathered so far and leaves the track empty for the next packets.
    return std::exchange(clip->tracks[static_cast<size_t>(track)].pcm, {});
}
