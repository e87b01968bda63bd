# Sourced by the generators in tools/generators/: sets PYTHON to a Python 3
# that can import Pillow ($PYTHON when given and able, else python3 on PATH,
# else the Debian one, which has python3-pil).
PYTHON=${PYTHON:-python3}
"$PYTHON" -c 'import PIL' 2>/dev/null || PYTHON=/usr/bin/python3
