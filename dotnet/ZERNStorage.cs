using System;
using System.Text;

namespace IOModuleZERN
{
    /// <summary>Opens the storages that a <see cref="ZERNLibWrapper"/> is made on. Results are HRESULTs.</summary>
    public static class ZERNStorage
    {
        /// <summary>Opens the root storage of a file. Reading never changes the file.</summary>
        public static int Open(string path, out IntPtr root) => NativeMethods.ZERNStorage_Open(Utf8(path), out root);

        /// <summary>Opens a storage inside another. The child may outlive its parent.</summary>
        public static int OpenChild(IntPtr parent, string name, out IntPtr child) =>
            NativeMethods.ZERNStorage_OpenChild(parent, Utf8(name), out child);

        /// <summary>Drops a reference that was not handed to a wrapper.</summary>
        public static void Release(IntPtr storage) => NativeMethods.ZERNStorage_Release(storage);

        private static byte[] Utf8(string text) => text == null ? null : Encoding.UTF8.GetBytes(text + '\0');
    }
}
