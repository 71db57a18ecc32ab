# Sourced by the Wine scripts: copy_prefix TEMPLATE TARGET makes a private copy of a prefix.
# Hard links make the copy instant; the registry, which Wine rewrites, is copied.
copy_prefix() {
    cp -al "$1" "$2"
    for hive in system.reg user.reg userdef.reg; do
        rm "$2/$hive"
        cp "$1/$hive" "$2/$hive"
    done
}
