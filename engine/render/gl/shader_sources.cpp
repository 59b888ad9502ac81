/*
 * Stores the renderer's GLSL as text blocks and assembles them into vertex and fragment sources.
 * The builder functions join shared blocks, such as the mesh inputs, the sky gradient and the fog,
 * in front of a stage's own code, so a helper must be placed before the code that calls it. Scene
 * shaders work in linear light; the post shader turns that into display values, and the interface
 * shader works on display values directly. Attribute locations and uniform names form a contract
 * with the C++ code that fills vertex buffers and looks up locations, so the two sides have to
 * change together.
 */
#include "engine/render/gl/shader_sources.hpp"

namespace engine::render::gl {
namespace {

// Vertex attribute locations shared with gpu_mesh.cpp and the instance stream.
constexpr std::string_view kMeshInputs = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in mat4 a_world;
layout(location = 8) in vec3 a_normalMatrix0;
layout(location = 9) in vec3 a_normalMatrix1;
layout(location = 10) in vec3 a_normalMatrix2;
layout(location = 11) in vec2 a_surface;   // metallic, smoothness: multiply the material's
layout(location = 12) in vec3 a_emission;  // linear light added to the material's
)";

// The sky gradient, shared by the sky, reflections and fog so that all three
// agree. Colours are linear; u_sunDirection points towards the sun.
constexpr std::string_view kSky = R"(
uniform vec3 u_skyZenith;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColour;
uniform float u_sunGlow;

vec3 skyGradient(vec3 direction) {
    float y = direction.y;
    if (y >= 0.0) return mix(u_skyHorizon, u_skyZenith, pow(clamp(y, 0.0, 1.0), 0.6));
    return mix(u_skyHorizon, u_skyGround, smoothstep(0.0, 0.3, -y));
}

vec3 skyWithGlow(vec3 direction) {
    float towardsSun = max(dot(direction, u_sunDirection), 0.0);
    float glow = 0.2 * pow(towardsSun, 6.0) + 0.6 * pow(towardsSun, 48.0);
    return skyGradient(direction) + u_sunColour * (u_sunGlow * glow);
}
)";

// Exponential fog into the horizon colour seen in the same compass direction.
constexpr std::string_view kFog = R"(
uniform float u_fogDensity;
uniform vec4 u_fogColour;  // rgb linear; a = 1 uses it, 0 follows the horizon

vec3 fogColourTowards(vec3 viewDirection) {
    if (u_fogColour.a > 0.5) return u_fogColour.rgb;
    vec3 level = vec3(viewDirection.x, 0.0, viewDirection.z);
    float len = length(level);
    return skyWithGlow(len > 1e-4 ? level / len : vec3(0.0, 0.0, 1.0));
}

float fogKeep(float metres) { return exp(-u_fogDensity * metres); }
)";

// Needs kMeshInputs in front for its attributes. The normal goes through its own three columns
// instead of a_world and is not normalised here, because interpolation would shorten it again; the
// fragment stage normalises it. Vertex colours are raised to 2.2 to become linear, so 0.5 arrives
// as about 0.22, while alpha is left as it is. Texture coordinates are scaled first and offset
// second: 0.5 with scale 2 and offset 0.25 gives 1.25.
constexpr std::string_view kLitVertex = R"(
uniform mat4 u_viewProjection;
uniform vec4 u_uvScaleOffset;

out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
out vec2 v_surface;
out vec3 v_emission;

void main() {
    vec4 world = a_world * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = mat3(a_normalMatrix0, a_normalMatrix1, a_normalMatrix2) * a_normal;
    v_uv = a_uv * u_uvScaleOffset.xy + u_uvScaleOffset.zw;
    v_colour = vec4(pow(a_colour.rgb, vec3(2.2)), a_colour.a);
    v_surface = a_surface;
    v_emission = a_emission;
    gl_Position = u_viewProjection * world;
}
)";

// Opacity weights the scattered light and the fog but not the sheen, so glass keeps its
// reflections; the result is already multiplied by alpha and must not be multiplied again when
// blending. Points outside the shadow map count as sunlit, and shadows fade over its outer
// sixteenth to hide the border. Only sunlight is shadowed, not lamps. A lamp's range is a divisor
// and must not be zero: with range 10 m at 5 m, reach is 0.9375 and falloff 0.879 / 2, about 0.44.
// In multiply mode, a factor of 0.4 at alpha 0.5 without fog gives 0.7.
constexpr std::string_view kLitFragment = R"(
uniform vec3 u_cameraPosition;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;

uniform vec4 u_colour;
uniform sampler2D u_mainTexture;
uniform float u_metallic;
uniform float u_smoothness;
uniform vec3 u_glossColour;
uniform vec3 u_emission;
uniform sampler2D u_emissionMap;
uniform vec4 u_tint;
uniform float u_lit;
uniform float u_receiveShadows;
uniform float u_additive;
uniform float u_multiply;  // 1: the output is the factor that what lies behind is multiplied by

// Point lights, nearest first: xyz position (m), w range (m); colour linear, intensity included.
const int kMaxPointLights = 8;
uniform int u_pointCount;
uniform vec4 u_pointPositionRange[kMaxPointLights];
uniform vec3 u_pointColour[kMaxPointLights];

uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;   // world to shadow-map coordinates, 0..1
uniform vec4 u_shadowParams;   // x strength, y 1 = soft, z texel size (uv), w normal offset (m)

in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
in vec2 v_surface;
in vec3 v_emission;

layout(location = 0) out vec4 o_colour;

const vec2 kDisc[12] = vec2[12](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

float sunVisibility(vec3 normal, float nDotL) {
    float strength = u_shadowParams.x * u_receiveShadows;
    if (strength <= 0.0 || nDotL <= 0.0) return 1.0;
    // Pushing the lookup out along the normal (more at grazing light) keeps
    // lit surfaces from shadowing themselves.
    vec3 p = v_worldPosition + normal * (u_shadowParams.w * (1.5 - nDotL));
    vec3 c = (u_shadowMatrix * vec4(p, 1.0)).xyz;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float depth = c.z - 0.0005;
    float lit = 0.0;
    if (u_shadowParams.y > 0.5) {
        for (int i = 0; i < 12; ++i) {
            lit += texture(u_shadowMap, vec3(c.xy + kDisc[i] * (u_shadowParams.z * 2.2), depth));
        }
        lit /= 12.0;
    } else {
        lit = texture(u_shadowMap, vec3(c.xy, depth));
    }
    vec2 edge = min(c.xy, 1.0 - c.xy);
    float fade = clamp(min(edge.x, edge.y) * 16.0, 0.0, 1.0);
    return mix(1.0, mix(1.0, lit, strength), fade);
}

void main() {
    vec4 base = u_colour * texture(u_mainTexture, v_uv) * v_colour;
    float alpha = base.a * u_tint.a;
    vec3 albedo = base.rgb;
    vec3 emission = u_emission * texture(u_emissionMap, v_uv).rgb + v_emission;
    vec3 toCamera = u_cameraPosition - v_worldPosition;
    float viewDistance = length(toCamera);
    vec3 view = toCamera / max(viewDistance, 1e-4);

    vec3 body;   // light scattered by the paint, fades with opacity
    vec3 sheen;  // light reflected by the surface, stays on glass
    if (u_lit < 0.5) {
        body = albedo;
        sheen = emission;
    } else {
        vec3 normal = normalize(v_normal);
        vec3 light = u_sunDirection;
        float nDotL = max(dot(normal, light), 0.0);
        float nDotV = max(dot(normal, view), 1e-4);
        float visibility = sunVisibility(normal, nDotL);

        float metallic = u_metallic * v_surface.x;
        float smoothness = u_smoothness * v_surface.y;
        // Paint is a base coat under a clear coat. The base scatters its
        // colour (less of it the more metallic) and its metal flakes mirror
        // the sky in the paint's own colour. The clear coat mirrors the sky
        // in the gloss colour, more strongly the more metallic the paint and
        // always more at grazing angles; rough surfaces scatter most of that
        // away from the eye. The sun's highlight is a sharp spot in the gloss
        // colour on a broad glow where flakes and gloss colour mix.
        float diffuseWeight = 1.0 - 0.55 * metallic;
        float coatBase = mix(0.04, 0.12, metallic);
        float coatFresnel = coatBase + (1.0 - coatBase) * pow(1.0 - nDotV, 5.0) * smoothness;
        vec3 coat = u_glossColour * (coatFresnel * (0.35 + 0.65 * smoothness));
        vec3 flakes = albedo * (0.8 * metallic);
        vec3 glow = mix(albedo, u_glossColour, 0.75) * (0.5 * metallic);

        vec3 halfway = normalize(light + view);
        float nDotH = max(dot(normal, halfway), 0.0);
        float sharpPower = exp2(3.0 + 8.0 * smoothness);
        float broadPower = exp2(4.0 + 5.0 * smoothness);
        float sharp = pow(nDotH, sharpPower) * (sharpPower + 8.0) / 8.0;
        float broad = pow(nDotH, broadPower) * (broadPower + 8.0) / 8.0;

        vec3 hemisphere = mix(u_ambientGround, u_ambientSky, normal.y * 0.5 + 0.5);
        vec3 reflected = reflect(-view, normal);
        vec3 sky = skyWithGlow(reflected);
        vec3 clearReflection = mix(hemisphere, sky, smoothness);
        vec3 flakeReflection = mix(hemisphere, sky, 0.5 * smoothness);
        vec3 sunLight = u_sunColour * (nDotL * visibility);

        // Lamps: diffuse light with a highlight in the gloss colour, fading
        // smoothly to nothing at each lamp's range.
        vec3 lampLight = vec3(0.0);
        vec3 lampSheen = vec3(0.0);
        for (int i = 0; i < kMaxPointLights; ++i) {
            if (i >= u_pointCount) break;
            vec3 toLamp = u_pointPositionRange[i].xyz - v_worldPosition;
            float lampDistance = length(toLamp);
            vec3 lampDirection = toLamp / max(lampDistance, 1e-4);
            float reach = clamp(1.0 - pow(lampDistance / u_pointPositionRange[i].w, 4.0), 0.0, 1.0);
            float falloff = reach * reach / (1.0 + 0.04 * lampDistance * lampDistance);
            vec3 arriving = u_pointColour[i] * (falloff * max(dot(normal, lampDirection), 0.0));
            lampLight += arriving;
            float lampHighlight = pow(max(dot(normal, normalize(lampDirection + view)), 0.0), broadPower) * (broadPower + 8.0) / 8.0;
            lampSheen += arriving * lampHighlight;
        }

        body = albedo * diffuseWeight * (sunLight + hemisphere + lampLight);
        sheen = (coat * sharp + glow * broad) * sunLight + (coat + glow) * lampSheen + coat * clearReflection +
                flakes * flakeReflection + emission;
    }
    vec3 colour = body * alpha + sheen;
    colour = mix(fogColourTowards(-view) * alpha, colour, fogKeep(viewDistance));
    colour *= u_tint.rgb;
    if (u_additive > 0.5) colour *= alpha;
    o_colour = vec4(colour, alpha);
    if (u_multiply > 0.5) {
        // Darkening fades out with distance as fog covers what it darkens.
        o_colour = vec4(mix(vec3(1.0), base.rgb * u_tint.rgb, alpha * fogKeep(viewDistance)), 1.0);
    }
}
)";

// Reads the same kMeshInputs as the lit shader, so one vertex layout serves both. The brackets
// move the point to world space first, in the same order as kLitVertex, which also avoids a matrix
// product per vertex. A change to how kLitVertex places vertices has to be repeated here, or the
// depth drawn no longer matches the visible surface.
constexpr std::string_view kDepthVertex = R"(
uniform mat4 u_viewProjection;

void main() {
    gl_Position = u_viewProjection * (a_world * vec4(a_position, 1.0));
}
)";

// Depth is written by the fixed pipeline, so the body can stay empty, but GLSL ES programs need a
// fragment stage to link. Without a discard, whole triangles count as solid, whatever their
// texture's alpha.
constexpr std::string_view kDepthFragment = R"(
void main() {}
)";

// A triangle that covers the screen, made from gl_VertexID alone.
constexpr std::string_view kFullScreenVertex = R"(
out vec2 v_ndc;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_ndc = corner * 2.0 - 1.0;
    gl_Position = vec4(v_ndc, 1.0, 1.0);
}
)";

// The unprojected point is used directly as a direction, so the matrix must contain no camera
// translation. The disc's edge is softened by 0.00004 of cosine on each side: with u_sunDiscCos at
// 0.9999 it rises from 0 at 0.99986 to 1 at 0.99994. The disc is added here and not in
// skyWithGlow, so reflections and fog show the glow without it. At 12 times the sun colour it can
// go far above 1, which the post shader brings back into range.
constexpr std::string_view kSkyFragment = R"(
uniform mat4 u_inverseViewRotationProjection;
uniform float u_sunDiscCos;  // cosine of the disc's angular radius

in vec2 v_ndc;
layout(location = 0) out vec4 o_colour;

void main() {
    vec4 farPoint = u_inverseViewRotationProjection * vec4(v_ndc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w);
    vec3 colour = skyWithGlow(direction);
    float towardsSun = dot(direction, u_sunDirection);
    float disc = smoothstep(u_sunDiscCos - 0.00004, u_sunDiscCos + 0.00004, towardsSun);
    colour += u_sunColour * (12.0 * disc);
    o_colour = vec4(colour, 1.0);
}
)";

// Expects a four-vertex strip with one instance per particle, since the corner comes from
// gl_VertexID 0 to 3. Without a streak the quad faces the camera. With one, its long axis follows
// the streak and its width turns towards the eye: size 0.2 and a 1 m streak give a half width of
// 0.1 and a half length of 0.6. When the streak points almost straight at the camera the cross
// product nears zero and gives no usable side, so the camera-facing quad is kept.
constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec4 a_centreSize;  // xyz metres, w billboard size
layout(location = 1) in vec4 a_colour;      // linear, emissive included; a opacity
layout(location = 2) in vec4 a_stretch;     // xyz streak vector (m), w 1 = lit

uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;

out vec2 v_corner;
out vec4 v_colour;
out float v_lit;
out vec3 v_worldPosition;

void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 centre = a_centreSize.xyz;
    float halfSize = a_centreSize.w * 0.5;
    vec3 streak = a_stretch.xyz;
    vec3 position = centre + (u_cameraRight * corner.x + u_cameraUp * corner.y) * halfSize;
    float streakLength = length(streak);
    if (streakLength > 1e-4) {
        vec3 axis = streak / streakLength;
        vec3 side = cross(axis, normalize(u_cameraPosition - centre));
        float sideLength = length(side);
        if (sideLength > 1e-3) {
            position = centre + (side / sideLength) * (corner.x * halfSize) +
                       axis * (corner.y * (halfSize + 0.5 * streakLength));
        }
    }
    v_corner = corner;
    v_colour = a_colour;
    v_lit = a_stretch.w;
    v_worldPosition = position;
    gl_Position = u_viewProjection * vec4(position, 1.0);
}
)";

// Opacity falls from the centre as (1 - r2) squared: halfway out r2 is 0.25 and the factor 0.5625.
// On a streak the same circle is stretched into an ellipse. Both branches output colour already
// multiplied by alpha, and the additive one writes alpha 0, so a blend of ONE, ONE_MINUS_SRC_ALPHA
// suits either. Additive particles fade to black with distance rather than to the fog colour,
// which would add the haze a second time. Lit particles have no normal, so they take the mean
// ambient light plus a fixed share of the sun.
constexpr std::string_view kParticleFragment = R"(
uniform vec3 u_cameraPosition;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform float u_additive;

in vec2 v_corner;
in vec4 v_colour;
in float v_lit;
in vec3 v_worldPosition;

layout(location = 0) out vec4 o_colour;

void main() {
    float r2 = dot(v_corner, v_corner);
    if (r2 >= 1.0) discard;
    float shape = (1.0 - r2) * (1.0 - r2);
    float alpha = v_colour.a * shape;
    vec3 colour = v_colour.rgb;
    if (v_lit > 0.5) {
        colour *= 0.5 * (u_ambientSky + u_ambientGround) + u_sunColour * 0.55;
    }
    vec3 toCamera = u_cameraPosition - v_worldPosition;
    float viewDistance = length(toCamera);
    float keep = fogKeep(viewDistance);
    if (u_additive > 0.5) {
        o_colour = vec4(colour * alpha * keep, 0.0);
    } else {
        vec3 fogged = mix(fogColourTowards(-toCamera / max(viewDistance, 1e-4)), colour, keep);
        o_colour = vec4(fogged * alpha, alpha);
    }
}
)";

// The order matters: exposure and tone mapping act on linear light, the 2.2 curve encodes it, and
// only then is the overlay applied, as its colour is in display space. The target must therefore
// not encode to sRGB again. With Reinhard, linear 1 becomes 0.5 and is shown as about 0.73.
// Overlay strength blends between the frame and the blended result, so 0 leaves the frame
// unchanged in each mode; multiplying 0.8 by 0.5 at strength 0.5 gives 0.6. The noise comes last,
// just before rounding to 8 bits, and depends only on pixel position, so it does not flicker.
constexpr std::string_view kPostFragment = R"(
uniform sampler2D u_scene;
uniform float u_exposure;
uniform int u_toneMapper;    // 0 none, 1 Reinhard, 2 ACES
uniform vec4 u_overlay;      // display-space colour, a strength
uniform int u_overlayBlend;  // 0 alpha, 1 additive, 2 multiply, 3 screen

in vec2 v_ndc;
layout(location = 0) out vec4 o_colour;

vec3 toneMap(vec3 c) {
    if (u_toneMapper == 1) return c / (1.0 + c);
    if (u_toneMapper == 2) return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    return clamp(c, 0.0, 1.0);
}

void main() {
    vec3 linear = texture(u_scene, v_ndc * 0.5 + 0.5).rgb * u_exposure;
    vec3 display = pow(toneMap(linear), vec3(1.0 / 2.2));
    vec3 overlaid;
    if (u_overlayBlend == 1) overlaid = display + u_overlay.rgb;
    else if (u_overlayBlend == 2) overlaid = display * u_overlay.rgb;
    else if (u_overlayBlend == 3) overlaid = 1.0 - (1.0 - display) * (1.0 - u_overlay.rgb);
    else overlaid = u_overlay.rgb;
    display = mix(display, overlaid, u_overlay.a);
    // Half a step of noise hides banding in the sky gradient.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
    o_colour = vec4(clamp(display + noise / 255.0, 0.0, 1.0), 1.0);
}
)";

// The interface's quads: see engine/ui/ui_draw_list.hpp for their meaning.
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec4 a_centreSize;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec4 a_edgeColour;
layout(location = 3) in vec4 a_shapeParams;
layout(location = 4) in vec4 a_fillParams;
layout(location = 5) in vec4 a_uvRect;
layout(location = 6) in vec4 a_flags;
layout(location = 7) in vec4 a_clipRect;

uniform vec2 u_screenSize;

out vec2 v_local;
out vec2 v_uv;
out vec4 v_colour;
out vec4 v_edgeColour;
out vec4 v_shapeParams;
out vec4 v_fillParams;
out vec4 v_size;  // xy size, z clockwise, w texture kind
out vec2 v_screen;
flat out vec4 v_clipRect;

void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) - 0.5;
    vec2 size = a_centreSize.zw;
    // One pixel of margin so that the softened outline is not cut off.
    vec2 local = corner * (size + 2.0);
    float c = cos(a_shapeParams.x);
    float s = sin(a_shapeParams.x);
    vec2 screen = a_centreSize.xy + vec2(local.x * c - local.y * s, local.x * s + local.y * c);
    gl_Position = vec4(screen / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
    v_local = local;
    vec2 t = vec2(local.x / max(size.x, 1e-6) + 0.5, 0.5 - local.y / max(size.y, 1e-6));
    v_uv = mix(a_uvRect.xy, a_uvRect.zw, t);
    v_colour = a_colour;
    v_edgeColour = a_edgeColour;
    v_shapeParams = a_shapeParams;
    v_fillParams = a_fillParams;
    v_size = vec4(size, a_flags.x, a_flags.y);
    v_screen = screen;
    v_clipRect = a_clipRect;
}
)";

// Mirrors engine/ui/shape_coverage.cpp line by line.
constexpr std::string_view kUiFragment = R"(
uniform sampler2D u_texture;

in vec2 v_local;
in vec2 v_uv;
in vec4 v_colour;
in vec4 v_edgeColour;
in vec4 v_shapeParams;
in vec4 v_fillParams;
in vec4 v_size;
in vec2 v_screen;
flat in vec4 v_clipRect;

layout(location = 0) out vec4 o_colour;

const float kTwoPi = 6.28318530718;

float boxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + vec2(radius);
    return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - radius;
}

float ellipseDistance(vec2 p, vec2 halfSize) {
    if (halfSize.x <= 0.0 || halfSize.y <= 0.0) return 1e9;
    return (length(p / halfSize) - 1.0) * min(halfSize.x, halfSize.y);
}

float soft(float amount) { return clamp(amount + 0.5, 0.0, 1.0); }

float shapeDistance(vec2 p) {
    vec2 halfSize = v_size.xy * 0.5;
    int shape = int(v_fillParams.x + 0.5);
    if (shape == 0) return boxDistance(p, halfSize, 0.0);
    if (shape == 1) return boxDistance(p, halfSize, clamp(v_shapeParams.y, 0.0, min(halfSize.x, halfSize.y)));
    if (shape == 2) return ellipseDistance(p, halfSize);
    return max(ellipseDistance(p, halfSize), -ellipseDistance(p, halfSize - vec2(v_shapeParams.z)));
}

float fillMask(vec2 p) {
    int fill = int(v_fillParams.y + 0.5);
    float amount = clamp(v_fillParams.z, 0.0, 1.0);
    if (fill == 1) return soft(amount * v_size.x - (p.x + v_size.x * 0.5));
    if (fill == 2) return soft(amount * v_size.y - (p.y + v_size.y * 0.5));
    if (fill == 3) {
        if (amount >= 1.0) return 1.0;
        float angle = atan(p.y, p.x);
        float turned = v_size.z > 0.5 ? v_fillParams.w - angle : angle - v_fillParams.w;
        turned = mod(turned, kTwoPi);
        return turned <= amount * kTwoPi ? 1.0 : 0.0;
    }
    return 1.0;
}

void main() {
    float outline = shapeDistance(v_local);
    float coverage = soft(-outline) * fillMask(v_local);
    vec2 insideClip = min(v_screen - v_clipRect.xy, v_clipRect.zw - v_screen);
    coverage *= soft(insideClip.x) * soft(insideClip.y);
    vec4 fill = v_colour;
    int textureKind = int(v_size.w + 0.5);
    if (textureKind == 1) fill.a *= texture(u_texture, v_uv).r;
    if (textureKind == 2) fill *= texture(u_texture, v_uv);
    vec4 colour = fill;
    if (v_shapeParams.w > 0.0 && v_edgeColour.a > 0.0) {
        float edge = soft(outline + v_shapeParams.w);
        // The edge colour laid over the fill, then blended in by the band.
        float overAlpha = v_edgeColour.a + fill.a * (1.0 - v_edgeColour.a);
        vec3 over = (v_edgeColour.rgb * v_edgeColour.a + fill.rgb * fill.a * (1.0 - v_edgeColour.a)) /
                    max(overAlpha, 1e-5);
        colour = mix(fill, vec4(over, overAlpha), edge);
    }
    o_colour = vec4(colour.rgb, colour.a * coverage);
}
)";

// Adds no separator between parts. That works because each block starts and ends with a line
// break, so neighbouring declarations cannot run together; a new block should do the same.
std::string join(std::initializer_list<std::string_view> parts) {
    std::string result;
    for (std::string_view part : parts) result += part;
    return result;
}

}  // namespace

// GLSL wants #version ahead of any other code, which is why the blocks carry none and the header
// is added last, in front of the joined body. Call it once per stage.
std::string withHeader(ShaderDialect dialect, std::string_view body) {
    // ES fragment shaders have no default precision for float or sampler2DShadow, so leaving these
    // lines out stops them compiling. Desktop GLSL needs none of them.
    const std::string_view header = dialect == ShaderDialect::Es300
                                        ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                          "precision highp sampler2DShadow;\n"
                                        : "#version 330 core\n";
    // The body is copied into a string because operator+ may not accept a string_view.
    return std::string(header) + std::string(body);
}

// kSky has to precede kFog, whose fog colour calls skyWithGlow, and both have to precede the main
// code. Fog keeps exp(-density * metres) of a colour: density 0.01 at 100 m leaves about 37 %.
ShaderSource litShader() { return {"lit", join({kMeshInputs, kLitVertex}), join({kSky, kFog, kLitFragment})}; }

ShaderSource depthShader() { return {"depth", join({kMeshInputs, kDepthVertex}), std::string(kDepthFragment)}; }

// kFullScreenVertex needs a draw of three vertices and no buffers: ids 0, 1 and 2 land on (-1,
// -1), (3, -1) and (-1, 3). Its depth is the far plane, so a depth test has to let equal values
// pass for the sky to appear over a buffer cleared to 1.
ShaderSource skyShader() { return {"sky", std::string(kFullScreenVertex), join({kSky, kSkyFragment})}; }

// kMeshInputs is left out because kParticleVertex declares its own attributes at locations 0 to 2,
// which would clash.
ShaderSource particleShader() {
    return {"particles", std::string(kParticleVertex), join({kSky, kFog, kParticleFragment})};
}

ShaderSource postShader() { return {"post", std::string(kFullScreenVertex), std::string(kPostFragment)}; }

// The eight attributes follow the field order of UiPass::Instance. Screen y runs upwards, so v is
// flipped to put the first texture row at the top of the quad. Distances are in pixels and
// negative inside the shape; soft() turns them into a ramp one pixel wide. A horizontal fill of
// 0.25 on a 200 px quad covers its first 50 px. The output keeps straight alpha, which the blend
// function in UiPass::draw expects.
ShaderSource uiShader() { return {"interface", std::string(kUiVertex), std::string(kUiFragment)}; }

// Builds fresh strings on each call. A new shader has to be added to this list by hand.
std::vector<ShaderSource> allShaders() {
    return {litShader(), depthShader(), skyShader(), particleShader(), postShader(), uiShader()};
}

}  // namespace engine::render::gl
