uniform vec4 uOutlineColor;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = uOutlineColor;
}
